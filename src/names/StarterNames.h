// The pool a first start begins with, so that a first galaxy gets names:
// proper names of bright stars and names from the world's myths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace starloom {

const std::vector<std::string_view>& starterNames();

// Writes the starter names, all active, as a names file. IoError on failure.
void writeStarterNames(const std::string& path);

} // namespace starloom
