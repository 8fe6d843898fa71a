// A stand-in for a program the editor starts (map2ps, GhostView) on Windows,
// where the tests cannot use shell scripts: copied under the program's name,
// it writes its arguments one a line to "<itself>.argv", then does what
// "<itself>.do" says, a step a line: "stderr TEXT", "sleep SECONDS", "exit CODE".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int wmain(int argc, wchar_t** argv) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring base(self);
    {
        std::ofstream out(std::filesystem::path(base + L".argv"), std::ios::binary);
        for (int i = 1; i < argc; ++i) {
            char text[4 * MAX_PATH];
            const int n = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, text, sizeof text, nullptr,
                                              nullptr);
            out << std::string(text, n > 0 ? static_cast<std::size_t>(n - 1) : 0) << '\n';
        }
    }
    std::ifstream steps(std::filesystem::path(base + L".do"));
    std::string step;
    while (std::getline(steps, step)) {
        const auto blank = step.find(' ');
        const std::string what = step.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : step.substr(blank + 1);
        if (what == "stderr")
            std::fprintf(stderr, "%s\n", rest.c_str());
        else if (what == "sleep")
            Sleep(static_cast<DWORD>(std::atoi(rest.c_str())) * 1000);
        else if (what == "exit")
            return std::atoi(rest.c_str());
    }
    return 0;
}
