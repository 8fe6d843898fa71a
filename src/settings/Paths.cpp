/*
 * Fills the program's paths from the settings store and works out folders from path text, without
 * asking the file system.
 */
#include "settings/Paths.h"

namespace starloom {

PathsLoad loadPaths(const SettingsStore& store, const std::string& defaultProgramDir) {
    PathsLoad result;
    result.paths.programDir = defaultProgramDir;
    if (!store.keyExists(kPathKey)) {
        result.firstStart = true;
        return result;
    }
    auto read = [&](const char* name) { return store.readString(kPathKey, name).value_or(""); };
    result.paths.programDir = read("sl");
    result.paths.vgapDir = read("VGAP");
    result.paths.mapDir = read("Map");
    result.paths.map2PsDir = read("Map2Ps");
    result.paths.gvPath = read("GV");
    return result;
}

std::string mapFolderFor(const std::string& documentFile, const TPath& paths) {
#ifdef _WIN32
    const auto cut = documentFile.find_last_of("/\\");
#else
    const auto cut = documentFile.rfind('/');
#endif
    if (cut == std::string::npos)
        return paths.mapDir;
    // The separator stays in the result: "/maps/a.map" gives "/maps/".
    return documentFile.substr(0, cut + 1);
}

std::string withTrailingSeparator(std::string folder, char separator) {
    // Either slash counts as an ending, whatever `separator` is, so none is doubled. An empty
    // folder becomes the separator alone.
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\'))
        folder += separator;
    return folder;
}

} // namespace starloom
