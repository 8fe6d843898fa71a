#include "util/Files.h"

#include "util/Errors.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <random>
#include <string_view>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace starloom {

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
// Windows reports its failures through GetLastError instead.
std::string reason(int error = errno) {
    return std::strerror(error);
}
#endif

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

const char* kindOf(fs::file_type type) {
    switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    default: return "not a plain file";
    }
}

IoError readFailed(const std::string& path, const std::string& why) {
    return IoError("Could not read " + quoted(path) + ": " + why);
}

IoError notRegular(const std::string& path, fs::file_type type) {
    return IoError(quoted(path) + " is not a regular file (it is " + kindOf(type) + ")");
}

long ownPid() {
#ifdef _WIN32
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(getpid());
#endif
}

#ifdef _WIN32
// The system's text for a Windows error code, in UTF-8.
std::string windowsReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result = length > 0 ? utf8Path(fs::path(std::wstring(text, length)))
                                    : "error " + std::to_string(error);
    LocalFree(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                               result.back() == ' ' || result.back() == '.'))
        result.pop_back();
    return result;
}

IoError inUse(const std::string& path) {
    return IoError("Could not write " + quoted(path) +
                   ": it is open in another program; close it there and save again");
}

bool inUseError(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_USER_MAPPED_FILE;
}
#endif

bool processAlive(long pid) {
#ifdef _WIN32
    if (pid <= 0)
        return false;
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return GetLastError() == ERROR_ACCESS_DENIED; // there, but not ours to look at
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
#endif
}

// Follows symbolic links to the file they name, so that a save replaces that
// file and keeps the link.
fs::path followLinks(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return path;
        const fs::path to = fs::read_symlink(path, ec);
        if (ec)
            return path;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return path;
}

constexpr std::string_view kTempPrefix = ".~starloom.";
constexpr std::string_view kTempSuffix = ".part";

// The process that wrote a temporary file: ".~starloom.PID.TAG.part", or the
// older ".~NAME.PID.TAG.part" (NAME the target's); none for any other name.
std::optional<long> tempOwner(std::string_view name) {
    if (!name.starts_with(".~") || !name.ends_with(kTempSuffix))
        return std::nullopt;
    std::string_view rest = name.substr(2, name.size() - 2 - kTempSuffix.size());
    const auto tagDot = rest.rfind('.');
    if (tagDot == std::string_view::npos || tagDot + 1 == rest.size() ||
        rest.find_first_not_of("0123456789abcdef", tagDot + 1) != std::string_view::npos)
        return std::nullopt;
    rest = rest.substr(0, tagDot);
    const auto pidDot = rest.rfind('.');
    const std::string_view digits = rest.substr(pidDot == std::string_view::npos ? 0 : pidDot + 1);
    long pid = 0;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos ||
        std::from_chars(digits.data(), digits.data() + digits.size(), pid).ec != std::errc() ||
        pid > std::numeric_limits<std::int32_t>::max())
        return std::nullopt; // not a number a process can have
    return pid;
}

} // namespace

void removeStaleTemporaries(const std::string& folderPath) {
    const fs::path folder = folderPath.empty() ? fs::path(".") : nativePath(folderPath);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
        const std::optional<long> pid = tempOwner(utf8Path(it->path().filename()));
        if (!pid)
            continue;
        std::error_code timeError;
        const auto age =
            fs::file_time_type::clock::now() - fs::last_write_time(it->path(), timeError);
        const bool old = !timeError && age > std::chrono::hours(1);
        // Our own are in use unless older than any save takes; an old one of
        // a running process is one whose number was given again.
        if (*pid == ownPid() && !old)
            continue;
        std::error_code ignored;
        if (!processAlive(*pid) || old)
            fs::remove(it->path(), ignored);
    }
}

namespace {

} // namespace

fs::path nativePath(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Path(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path atomicTempName(const fs::path& target, long pid, const std::string& tag) {
    // Short whatever the target's name, so that a name the system takes can
    // be saved; the process's number, so that a later save knows it stale.
    return target.parent_path() / nativePath(std::string(kTempPrefix) + std::to_string(pid) + "." +
                                             tag + std::string(kTempSuffix));
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(nativePath(path), ec);
}

bool regularFileExists(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(nativePath(path), ec);
    if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::none)
        return false;
    if (status.type() != fs::file_type::regular)
        throw notRegular(path, status.type());
    return true;
}

FileReader::FileReader(const std::string& path) : path_(path) {
    const fs::path native = nativePath(path);
    std::error_code ec;
    // Checked before the open: opening a FIFO waits for a writer.
    const fs::file_status status = fs::status(native, ec);
    if (status.type() == fs::file_type::not_found)
        throw IoError("Could not open " + quoted(path) + ": no such file");
    if (!ec && status.type() != fs::file_type::regular)
        throw notRegular(path, status.type());
#ifdef _WIN32
    // Shared as other programs share theirs: an editor that has the file open
    // does not keep us from reading it, nor do we keep it from saving.
    const HANDLE file =
        CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (inUseError(error))
            throw IoError("Could not open " + quoted(path) +
                          ": it is open in another program; close it there and open it again");
        throw IoError("Could not open " + quoted(path) + ": " + windowsReason(error));
    }
    handle_ = file;
    LARGE_INTEGER size{};
    size_ = GetFileSizeEx(file, &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
#else
    // Non-blocking, so that a FIFO swapped in after the check cannot hang us.
    fd_ = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        throw IoError("Could not open " + quoted(path) + ": " + reason());
    struct stat st {};
    const bool statted = ::fstat(fd_, &st) == 0;
    const std::string why = statted ? std::string() : reason();
    if (!statted || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        if (!statted)
            throw readFailed(path, why);
        throw notRegular(path, S_ISDIR(st.st_mode)    ? fs::file_type::directory
                               : S_ISFIFO(st.st_mode) ? fs::file_type::fifo
                               : S_ISSOCK(st.st_mode) ? fs::file_type::socket
                                                      : fs::file_type::character);
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
#endif
}

FileReader::~FileReader() {
#ifdef _WIN32
    CloseHandle(handle_);
#else
    ::close(fd_);
#endif
}

std::size_t FileReader::readAt(std::uint64_t offset, char* into, std::size_t n) {
#ifdef _WIN32
    std::size_t done = 0;
    while (done < n) {
        const std::uint64_t at = offset + done;
        OVERLAPPED place{};
        place.Offset = static_cast<DWORD>(at);
        place.OffsetHigh = static_cast<DWORD>(at >> 32);
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(handle_, into + done, chunk, &got, &place)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF)
                break;
            throw readFailed(path_, windowsReason(error));
        }
        if (got == 0)
            break; // the file ends here
        done += got;
    }
    return done;
#else
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, into + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw readFailed(path_, reason());
        if (got == 0)
            break; // the file ends here (it may have shrunk since it was opened)
        done += static_cast<std::size_t>(got);
    }
    return done;
#endif
}

void ReadWatch::step(std::uint64_t bytes) {
    const std::uint64_t now = done.fetch_add(bytes) + bytes;
    if (stop.load() || now >= stopAt)
        throw Cancelled("The reading was stopped");
}

std::string readWholeFile(const std::string& path, ReadWatch* watch) {
    FileReader file(path);
    std::string bytes;
    try {
        bytes.resize(static_cast<std::size_t>(file.size()));
    } catch (const std::bad_alloc&) {
        throw IoError("Not enough memory to read " + quoted(path) + " (" +
                      std::to_string(file.size()) + " bytes)");
    }
    if (!watch) {
        bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
        return bytes;
    }
    // Steps of a few MB: a stop is heard within a few milliseconds.
    constexpr std::size_t kStep = std::size_t{4} << 20;
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t n = file.readAt(got, bytes.data() + got, std::min(kStep, bytes.size() - got));
        got += n;
        watch->step(n);
        if (n == 0)
            break;
    }
    bytes.resize(got);
    return bytes;
}

void writeFileAtomically(const std::string& path, const std::string& bytes, FileAccess access) {
    const fs::path target = followLinks(nativePath(path));
    auto fail = [&](const std::string& why) {
        return WriteError("Could not write " + quoted(path) + ": " + why, why);
    };
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    const bool exists = status.type() != fs::file_type::not_found && !ec;
    if (exists && status.type() != fs::file_type::regular)
        throw notRegular(path, status.type());
    removeStaleTemporaries(utf8Path(target.parent_path()));

    std::random_device rd;
    // A fresh name for each try: another save may have just taken one.
    auto freshTemp = [&] {
        char tag[16];
        std::snprintf(tag, sizeof tag, "%08x", rd());
        return atomicTempName(target, ownPid(), tag);
    };
    constexpr int kTries = 8;
    fs::path temp;
    // Removes the temporary file on every way out but the successful rename.
    struct TempGuard {
        const fs::path& temp;
        bool keep = false;
        ~TempGuard() {
            if (!keep) {
                std::error_code ignored;
                fs::remove(temp, ignored);
            }
        }
    };

#ifdef _WIN32
    // The per-user folder keeps the file private there; it has no modes.
    static_cast<void>(access);
    if (exists) {
        const DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            throw IoError(quoted(path) + " is read-only");
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int tries = 0; file == INVALID_HANDLE_VALUE && tries < kTries; ++tries) {
        temp = freshTemp();
        file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE)
        throw fail(windowsReason(GetLastError()));
    TempGuard guard{temp};
    bool ok = true;
    std::string why;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD put = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &put, nullptr) || put == 0) {
            ok = false;
            why = windowsReason(GetLastError());
            break;
        }
        done += put;
    }
    // On the disk before the replace, so that a power cut leaves old or new.
    if (ok && !FlushFileBuffers(file)) {
        ok = false;
        why = windowsReason(GetLastError());
    }
    if (!CloseHandle(file) && ok) {
        ok = false;
        why = windowsReason(GetLastError());
    }
    if (!ok)
        throw fail(why);
    // One rename, written through; the replaced file's attributes (hidden,
    // archive) go to the new one first. (ReplaceFileW would also keep its
    // security, but may leave a backup behind when the target is in use.)
    if (exists) {
        // A program that holds the target open without sharing it would keep
        // the rename from replacing it; asked first, it gets a clear message.
        const HANDLE probe = CreateFileW(target.c_str(), DELETE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE && inUseError(GetLastError()))
            throw inUse(path);
        if (probe != INVALID_HANDLE_VALUE)
            CloseHandle(probe);
        const DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            SetFileAttributesW(temp.c_str(), attributes & (FILE_ATTRIBUTE_HIDDEN |
                                                           FILE_ATTRIBUTE_ARCHIVE |
                                                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
    }
    const bool replaced = MoveFileExW(temp.c_str(), target.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    const DWORD error = replaced ? ERROR_SUCCESS : GetLastError();
    if (!replaced)
        throw inUseError(error) ? inUse(path) : fail(windowsReason(error));
    guard.keep = true;
#else
    struct stat old {};
    if (exists) {
        if (::stat(target.c_str(), &old) != 0)
            throw fail(reason());
        // Read-only by its mode counts even where the system would let us
        // (the superuser); otherwise the system's answer.
        if ((old.st_mode & 0222) == 0)
            throw IoError(quoted(path) + " is read-only");
        if (::access(target.c_str(), W_OK) != 0)
            throw errno == EACCES || errno == EROFS ? IoError(quoted(path) + " is read-only")
                                                    : fail(reason());
    }
    const bool privateFile = access == FileAccess::Private;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < kTries; ++tries) {
        temp = freshTemp();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    exists || privateFile ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw fail(reason());
    TempGuard guard{temp};
    bool ok = true;
    std::string why;
    if (exists) {
        // The owner only where we may (as the superuser), the group where we
        // belong to it.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
            ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // not ours to give: the file keeps the saver's group
        }
    }
    // The bits after the owner, which a change of owner may clear; a private
    // file is 0600 even under a umask of 0.
    if ((exists || privateFile) &&
        ::fchmod(fd, privateFile ? 0600 : old.st_mode & 07777) != 0) {
        ok = false;
        why = reason();
    }
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            ok = false;
            why = put < 0 ? reason() : "nothing could be written";
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    // On the disk before the rename, so that a power cut leaves old or new.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = reason();
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = reason();
    }
    if (!ok)
        throw fail(why);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        throw fail(reason());
    guard.keep = true;
#endif
}

} // namespace starloom
