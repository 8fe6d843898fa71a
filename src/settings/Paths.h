// The paths the program works with, read once at start from the settings store.
#pragma once

#include "settings/SettingsStore.h"

#include <string>

namespace starloom {

inline constexpr char kPathKey[] = "Software\\Starloom\\path";

// Every folder ends in the platform's separator.
struct TPath {
    std::string programDir;
    std::string vgapDir;
    std::string mapDir;
    std::string map2PsDir;
    std::string gvPath;
};

struct PathsLoad {
    TPath paths;
    bool firstStart = false; // the store held no settings yet
};

// programDir starts as `defaultProgramDir`; a stored "sl" replaces it. On a
// first start every other field stays empty.
PathsLoad loadPaths(const SettingsStore& store, const std::string& defaultProgramDir);

// Where a save or an export of the map starts: the folder of the file the map
// was read from or saved to, else `mapDir`.
std::string mapFolderFor(const std::string& documentFile, const TPath& paths);

// The folder with a trailing separator ('/' or '\' as the text already uses).
std::string withTrailingSeparator(std::string folder, char separator);

} // namespace starloom
