// The recovery file of unsaved changes: a binary map that any map reader
// reads, followed by the path of the file the map came from.
#pragma once

#include "map/MapFile.h"

#include <string>

namespace starloom {

struct RecoveredMap {
    MapContent content;
    std::string fileName; // UTF-8; empty when the map had no file
};

std::string encodeRecovery(const std::string& header, const std::vector<TStars>& stars,
                           const std::string& fileName);
// FormatError or IoError as the binary map reader gives them.
RecoveredMap decodeRecovery(const std::string& bytes, const std::string& source);

} // namespace starloom
