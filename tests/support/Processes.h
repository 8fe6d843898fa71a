// Process numbers for tests of what a process leaves behind.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

namespace starloom::test {

// The id of a process that has ended.
inline long endedProcess() {
#ifdef _WIN32
    wchar_t command[] = L"cmd.exe /c exit 0";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<long>(process.dwProcessId);
#else
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    EXPECT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    return child;
#endif
}

// The id of a process that runs while the test does.
inline long runningProcess() {
#ifdef _WIN32
    return static_cast<long>(GetCurrentProcessId());
#else
    return static_cast<long>(::getppid());
#endif
}

} // namespace starloom::test
