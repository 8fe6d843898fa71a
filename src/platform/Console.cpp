/*
 * Reopens stdout and stderr on the parent process's console, each stream judged by its own handle;
 * outside Windows the function is empty.
 */
#include "platform/Console.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#endif

namespace starloom {

#ifdef _WIN32
namespace {

bool redirected(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void useParentConsole() {
    // When there is no parent console to attach to, both streams stay as they are.
    if (GetConsoleWindow() != nullptr || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!redirected(STD_OUTPUT_HANDLE))
        std::freopen("CONOUT$", "w", stdout);
    if (!redirected(STD_ERROR_HANDLE))
        std::freopen("CONOUT$", "w", stderr);
}
#else
void useParentConsole() {}
#endif

} // namespace starloom
