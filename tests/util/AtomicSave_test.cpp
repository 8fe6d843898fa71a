// Every writer saves as QSaveFile would: read-only targets refused, links
// kept, permission bits kept, no temporary file left on any way out.
#include "map/MapFile.h"
#include "names/NamePool.h"
#include "stamps/Stamp.h"
#include "support/Stars.h"
#include "support/TempDir.h"
#include "util/Errors.h"
#include "util/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <fstream>
#include <optional>

using namespace starloom;
using namespace starloom::test;
namespace fs = std::filesystem;

namespace {

// One row of the parameter table. Both map rows make the same call, so only the ending of the path
// tells the binary format from the text one; a new row needs a file name whose ending suits its
// writer.
struct Writer {
    const char* name;
    const char* file;
    std::function<void(const std::string&)> write;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Writer.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Writer& writer, std::ostream* os) {
    *os << writer.name;
}

// Each writes enough bytes that a small file-size limit stops it midway.
std::vector<TStars> someStars() {
    // The third value runs from 1 to 21 and starts over: i = 20 gives 21, i = 21 gives 1 again.
    std::vector<TStars> stars;
    for (int i = 0; i < 100; ++i)
        stars.push_back(star(i, i * 2, 1 + i % 21, "Star " + std::to_string(i)));
    return stars;
}

// The lambdas capture nothing and build their content anew at each call, so a row can be run by
// any number of tests without state passing between them.
const Writer kWriters[] = {
    {"binary map", "m.map", [](const std::string& p) { writeMapFile(p, "head", someStars()); }},
    {"text map", "m.txt", [](const std::string& p) { writeMapFile(p, "head", someStars()); }},
    {"names file", "names.sl",
     [](const std::string& p) {
         NamePool pool;
         for (int i = 0; i < 100; ++i)
             pool.addName("Name " + std::to_string(i), true);
         pool.saveNames(p);
     }},
    {"stamp file", "s.sls",
     [](const std::string& p) {
         Stamp stamp;
         stamp.size = 40;
         stamp.stars.resize(200, TStampStar{1, 2});
         writeStampFile(p, stamp);
     }},
};

// Tests compare a target with this text to tell a kept file from a replaced one, so no writer may
// produce exactly these bytes.
constexpr char kOld[] = "old content";

// Directory iteration has no fixed order, hence the sort before comparing with an expected list. A
// temporary file left behind shows up as an extra name.
std::vector<std::string> folderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef _WIN32
// The mask drops the file type and leaves the permission, set-id and sticky bits: 0100640 for a
// regular file becomes 0640. Since stat follows links, a link gives the mode of its target.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}
#endif

// The id of a process that has ended.
long endedProcess() {
#ifdef _WIN32
    // CreateProcessW may write into its command line, so this has to be an array and not a pointer
    // to a literal.
    wchar_t command[] = L"cmd.exe /c exit 0";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &startup, &process));
    // The id may be handed out only once the process has ended; before that it would count as
    // running.
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<long>(process.dwProcessId);
#else
    // The child leaves by _exit, which runs no exit handlers and flushes no buffers copied from
    // the test program. The parent then waits for it: an unreaped child stays in the process
    // table, and its id would still look alive.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    EXPECT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    return child;
#endif
}

// The id of a process that runs while the test does.
long runningProcess() {
#ifdef _WIN32
    return static_cast<long>(GetCurrentProcessId());
#else
    // If the parent ends, the system gives the test a new one, so the id names a process that is
    // running at the time of the call.
    return static_cast<long>(::getppid());
#endif
}

// Holds no state of its own and only carries the Writer. Each test makes its own TempDir, so runs
// share no files.
class AtomicSave : public ::testing::TestWithParam<Writer> {};

} // namespace

TEST_P(AtomicSave, ReadOnlyTargetIsRefusedAndKept) {
    TempDir dir;
    const std::string path = dir.write(GetParam().file, kOld);
    // Replaces the whole mode, which takes the write bit from the owner, too.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        GetParam().write(path);
        // FAIL returns from the test without throwing, so the catch below does not see it and the
        // later checks are skipped. An exception other than IoError also fails the test.
        FAIL() << "a read-only file was replaced";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("is read-only"), std::string::npos) << e.what();
    }
    EXPECT_EQ(TempDir::read(path), kOld);
    // A single name proves two things: the target is still there, and no temporary file stands
    // beside it.
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{GetParam().file});
}

TEST_P(AtomicSave, SymlinkStaysALinkToTheReplacedFile) {
    TempDir dir;
    // Both the link and the real file end in the writer's own file name, so the format is the same
    // whichever path the writer looks at.
    const std::string real = dir.write(std::string("real-") + GetParam().file, kOld);
    const std::string link = dir.file(GetParam().file);
    // The link holds a bare file name, which is resolved from the folder of the link itself.
    fs::create_symlink(fs::path(real).filename(), link);
    GetParam().write(link);
    EXPECT_TRUE(fs::is_symlink(link));
    // Read through the real path on purpose: a save that put a new file in place of the link would
    // leave the old content here.
    EXPECT_NE(TempDir::read(real), kOld);
    EXPECT_EQ(folderNames(dir.path()).size(), 2u);
}

#ifndef _WIN32
// Windows files carry no permission bits and no size limit of the process.
TEST_P(AtomicSave, PermissionBitsAreKept) {
    // Each mode lets the owner write, as a read-only target would be refused. None is 0644, the
    // mode a new file gets under the common umask 022, so a save that merely took the default
    // would be noticed.
    for (const mode_t mode : {0600, 0640, 0604}) {
        TempDir dir;
        const std::string path = dir.write(GetParam().file, kOld);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        GetParam().write(path);
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        EXPECT_NE(TempDir::read(path), kOld);
    }
}

TEST_P(AtomicSave, FailedWriteInTheMiddleKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.write(GetParam().file, kOld);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ kills the process. Ignored, it lets the write fail with an error that the
    // writer can report. This has to come before the limit is set.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays as it was, so the process may raise the
    // soft limit again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The message is kept and checked later because the limit holds for every file this process
    // writes, test output sent to a file included. If the save wrongly succeeds, the string stays
    // empty and the search below fails.
    std::string error;
    try {
        GetParam().write(path);
    } catch (const IoError& e) {
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Goes last, after the limit is lifted, so that no write can meet the limit while the signal
    // is deadly again.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(error.find("Could not write"), std::string::npos) << error;
    EXPECT_EQ(TempDir::read(path), kOld);
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{GetParam().file});
}
#endif

TEST_P(AtomicSave, StaleTemporaryOfAKilledSaveIsRemovedByTheNextSave) {
    TempDir dir;
    const std::string path = dir.write(GetParam().file, kOld);
    // A process that has ended: its temporary file is stale.
    const long child = endedProcess();
    // Target, process id and a tail make up the name. The next save has nothing but this name to
    // tell whose file it is and whether that process still runs.
    const fs::path stale = atomicTempName(path, child, "deadbeef");
    std::ofstream(stale) << "half a save";
    // Another file's temporary and one of a running process stay.
    const fs::path other = atomicTempName(dir.file("other.map"), child, "deadbeef");
    std::ofstream(other) << "x";
    // Differs from the stale file in its process: the same target, but a save that could still be
    // under way.
    const fs::path live = atomicTempName(path, runningProcess(), "cafe");
    std::ofstream(live) << "x";
    GetParam().write(path);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(live));
}

TEST_P(AtomicSave, NewFileInAFolderWithoutOtherFiles) {
    TempDir dir;
    // Only the path is made, not the file, so the writer has no old mode to copy.
    const std::string path = dir.file(GetParam().file);
    GetParam().write(path);
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{GetParam().file});
#ifdef _WIN32
    // Should the call fail, it returns a value with all bits set, so a missing file fails this
    // check as well.
    EXPECT_EQ(GetFileAttributesW(fs::path(path).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
#else
    // The umask can be read only by setting it, so it is put back at once. With 022 the expected
    // mode is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(path), 0666 & ~mask);
#endif
}

#ifdef _WIN32
// A target another program holds open without sharing is named as such, and
// neither it nor a temporary file is left changed.
TEST_P(AtomicSave, TargetOpenInAnotherProgramIsNamedAndKept) {
    TempDir dir;
    const std::string path = dir.write(GetParam().file, kOld);
    // A share mode of 0 denies other opens for reading, writing and deleting until the handle is
    // closed.
    const HANDLE held = CreateFileW(fs::path(path).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::string error;
    try {
        GetParam().write(path);
    } catch (const IoError& e) {
        error = e.what();
    }
    // Has to happen before the checks, since reading the target back would meet the same denial as
    // the writer.
    CloseHandle(held);
    EXPECT_NE(error.find("is open in another program"), std::string::npos) << error;
    EXPECT_EQ(TempDir::read(path), kOld);
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{GetParam().file});
}
#endif

TEST_P(AtomicSave, TargetThatIsAFolderIsRefused) {
    TempDir dir;
    fs::create_directory(dir.file(GetParam().file));
    try {
        GetParam().write(dir.file(GetParam().file));
        FAIL();
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("is not a regular file"), std::string::npos);
    }
    // The folder must survive the refusal, not be removed to make room for a file.
    EXPECT_TRUE(fs::is_directory(dir.file(GetParam().file)));
}

INSTANTIATE_TEST_SUITE_P(Writers, AtomicSave, ::testing::ValuesIn(kWriters),
                         [](const auto& param) {
                             // Test names may hold only letters, digits and underscores, so
                             // "binary map" becomes "binary_map".
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

#ifndef _WIN32
// Windows has no umask and no mode bits; its per-user folders keep files private.
TEST(PrivateSave, OwnerOnlyWhateverTheUmaskAndTheOldMode) {
    // The cases go from the loosest, umask 0 with an old mode of 0666, to one that is private
    // already. All must end at 0600, unlike an ordinary save, which keeps the old bits.
    const struct {
        mode_t umask;
        std::optional<mode_t> oldMode; // none: a new file
    } cases[] = {{022, std::nullopt}, {0, std::nullopt}, {022, 0644}, {0, 0666}, {077, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.umask << " " << c.oldMode.value_or(0));
        TempDir dir;
        const std::string path = dir.file("private.map");
        if (c.oldMode) {
            dir.write("private.map", kOld);
            // The mode a file is created with is cut by the umask, while chmod sets it exactly.
            ASSERT_EQ(::chmod(path.c_str(), *c.oldMode), 0);
        }
        // Changed only around the save, as the umask belongs to the whole process and would affect
        // later tests.
        const mode_t before = ::umask(c.umask);
        writeFileAtomically(path, "whole map", FileAccess::Private);
        ::umask(before);
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_EQ(TempDir::read(path), "whole map");
    }
}
#endif
