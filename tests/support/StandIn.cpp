// A stand-in for a program the editor starts (map2ps, GhostView) on Windows,
// where the tests cannot use shell scripts: copied under the program's name,
// it writes its arguments one a line to "<itself>.argv", then does what
// "<itself>.do" says, a step a line: "stderr TEXT", "print TEXT" (to stdout,
// no line end), "print-arg N", "print-env NAME", "print-set NAME TEXT" (TEXT
// when the variable is set), "sleep SECONDS", "exit CODE".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    char bytes[4 * MAX_PATH];
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
    return std::string(bytes, n > 0 ? static_cast<std::size_t>(n - 1) : 0);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring base(self);
    {
        std::ofstream out(std::filesystem::path(base + L".argv"), std::ios::binary);
        for (int i = 1; i < argc; ++i)
            out << utf8(argv[i]) << '\n';
    }
    std::ifstream steps(std::filesystem::path(base + L".do"));
    std::string step;
    while (std::getline(steps, step)) {
        const auto blank = step.find(' ');
        const std::string what = step.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : step.substr(blank + 1);
        const auto space = rest.find(' ');
        if (what == "stderr")
            std::fprintf(stderr, "%s\n", rest.c_str());
        else if (what == "print")
            std::fputs(rest.c_str(), stdout);
        else if (what == "print-arg" && std::atoi(rest.c_str()) < argc)
            std::fputs(utf8(argv[std::atoi(rest.c_str())]).c_str(), stdout);
        else if (what == "print-env" && std::getenv(rest.c_str()))
            std::fputs(std::getenv(rest.c_str()), stdout);
        else if (what == "print-set" && space != std::string::npos &&
                 std::getenv(rest.substr(0, space).c_str()))
            std::fputs(rest.substr(space + 1).c_str(), stdout);
        else if (what == "sleep")
            Sleep(static_cast<DWORD>(std::atoi(rest.c_str())) * 1000);
        else if (what == "exit")
            return std::atoi(rest.c_str());
    }
    std::fflush(stdout);
    return 0;
}
