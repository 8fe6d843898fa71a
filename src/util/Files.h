// Whole-file reading and atomic writing: a reader sees all or nothing, and a
// failed save never destroys the file it was to replace.
#pragma once

#include <string>

namespace starloom {

// The file's bytes; IoError naming the file when it cannot be read.
std::string readWholeFile(const std::string& path);

// Writes to a temporary file in the same folder and renames it over the target
// only once complete. IoError naming the file on failure; the old file stays.
void writeFileAtomically(const std::string& path, const std::string& bytes);

bool fileExists(const std::string& path);

} // namespace starloom
