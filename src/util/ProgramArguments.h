// The program's own command line as UTF-8 text.
#pragma once

#include <string>
#include <vector>

namespace starloom {

// The arguments after the program's name. On Windows they come from the wide
// command line, as main's argv holds them in the local code page, which
// cannot spell every file name (C:\Karten\星図\galaxy.map).
std::vector<std::string> programArguments(int argc, char** argv);

} // namespace starloom
