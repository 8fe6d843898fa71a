#include "settings/Options.h"

namespace starloom {

std::string dirOf(std::string_view path, const PathSyntax& syntax) {
    const auto last = path.find_last_of(syntax.separators);
    if (last == std::string_view::npos)
        return {};
    return std::string(path.substr(0, last + 1));
}

std::vector<std::pair<std::string, std::string>>
pathValues(const OptionFields& fields, const std::string& programDir, const PathSyntax& syntax) {
    const std::string vgapDir = dirOf(fields.vgapPath, syntax);
    // A game path without any folder ("planets4.exe") gives no game folder,
    // and "data" alone would be relative to whatever folder the program runs in.
    const std::string mapDir =
        vgapDir.empty() ? programDir : vgapDir + "data" + syntax.separator;
    return {{"sl", programDir},
            {"VGAP", vgapDir},
            {"Map", mapDir},
            {"Map2Ps", dirOf(fields.map2PsPath, syntax)},
            {"GV", fields.gvPath}};
}

} // namespace starloom
