/*
 * Collects the arguments from index 1 on; on Windows, when the wide command line cannot be split,
 * it falls back to argv.
 */
#include "util/ProgramArguments.h"

#ifdef _WIN32
#include "util/Files.h"

#include <windows.h>
#include <shellapi.h>
#endif

namespace starloom {

std::vector<std::string> programArguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> arguments;
        for (int i = 1; i < count; ++i)
            arguments.push_back(utf8Path(std::filesystem::path(wide[i])));
        // CommandLineToArgvW leaves freeing its one block to the caller.
        LocalFree(wide);
        return arguments;
    }
#endif
    return std::vector<std::string>(argv + 1, argv + argc);
}

} // namespace starloom
