// Every writer saves as QSaveFile would: read-only targets refused, links
// kept, permission bits kept, no temporary file left on any way out.
#include "app/CommandLine.h"
#include "app/EditBatch.h"
#include "generate/GenerateCommand.h"
#include "map/MapFile.h"
#include "names/NamePool.h"
#include "stamps/Stamp.h"
#include "support/Processes.h"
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

// One way of writing a file. The parameterised tests below run once for each of them and need
// nothing but a target path.
struct Writer {
    const char* name;
    // Also selects the format: the two map writers make the same call and differ only in the
    // extension.
    const char* file;
    std::function<void(const std::string&)> write;
};
// GoogleTest calls this to print a parameter; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const Writer& writer, std::ostream* os) {
    *os << writer.name;
}

// Each writes enough bytes that a small file-size limit stops it midway.
std::vector<TStars> someStars() {
    // A hundred stars, far more than the 100 bytes allowed in the test with the size limit.
    std::vector<TStars> stars;
    for (int i = 0; i < 100; ++i)
        stars.push_back(star(i, i * 2, 1 + i % 21, "Star " + std::to_string(i)));
    return stars;
}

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

// Differs from what any of the writers produces, so a comparison tells whether the target was
// replaced.
constexpr char kOld[] = "old content";

// Lists the whole folder, so a leftover temporary file shows up whatever its name. Sorted, because
// the order of a directory iterator is not specified.
std::vector<std::string> folderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef _WIN32
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    // Drops the file type bits and keeps the permissions with the set-id and sticky bits.
    return st.st_mode & 07777;
}
#endif

class AtomicSave : public ::testing::TestWithParam<Writer> {};

} // namespace

TEST_P(AtomicSave, ReadOnlyTargetIsRefusedAndKept) {
    TempDir dir;
    const std::string path = dir.write(GetParam().file, kOld);
    // On POSIX a rename over a file asks for write permission on the folder, not on the file. The
    // refusal therefore has to come from a check of the target itself.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        GetParam().write(path);
        FAIL() << "a read-only file was replaced";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("is read-only"), std::string::npos) << e.what();
    }
    EXPECT_EQ(TempDir::read(path), kOld);
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{GetParam().file});
}

TEST_P(AtomicSave, SymlinkStaysALinkToTheReplacedFile) {
    TempDir dir;
    const std::string real = dir.write(std::string("real-") + GetParam().file, kOld);
    const std::string link = dir.file(GetParam().file);
    // The link is relative and resolves within its own folder. A rename onto the link's path would
    // replace the link and leave the real file old.
    fs::create_symlink(fs::path(real).filename(), link);
    GetParam().write(link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(TempDir::read(real), kOld);
    // The link and its target, with no temporary file beside them.
    EXPECT_EQ(folderNames(dir.path()).size(), 2u);
}

#ifndef _WIN32
// Windows files carry no permission bits and no size limit of the process.
TEST_P(AtomicSave, PermissionBitsAreKept) {
    // None of these is the 0644 that a new file gets under the common umask 022, so a match there
    // shows that the old bits were carried over.
    for (const mode_t mode : {0600, 0640, 0604}) {
        TempDir dir;
        const std::string path = dir.write(GetParam().file, kOld);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        GetParam().write(path);
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        // Guards against a write that did nothing, which would keep the bits as well.
        EXPECT_NE(TempDir::read(path), kOld);
    }
}

TEST_P(AtomicSave, FailedWriteInTheMiddleKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.write(GetParam().file, kOld);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead, so it has to be set before the limit.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so the old value can be restored without
    // special rights.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    try {
        GetParam().write(path);
    } catch (const IoError& e) {
        // Kept for later: the limit applies to the whole process, so it is lifted before anything
        // is checked or printed.
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(error.find("Could not write"), std::string::npos) << error;
    EXPECT_EQ(TempDir::read(path), kOld);
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{GetParam().file});
}
#endif

namespace {

// What a killed save leaves beside its target, and what else lies there.
struct LeftFile {
    const char* what;
    // A function, because the name depends on the test's folder and on the number of a process
    // that has just ended.
    std::function<std::string(const TempDir&, long ended)> name;
    // Whether the next save into the folder has to delete the file.
    bool removed;
};

// A file is removed when its name starts with ".~", ends in ".part" and has before that the number
// of a process that no longer runs and a hex tag. Each kept entry breaks one of these rules: a
// running process may still be saving, "notes" has no number, "tag" is not hex, 4294967296 is 2 to
// the power of 32, and the last name lacks the prefix.
std::vector<LeftFile> leftFiles() {
    auto base = [](const fs::path& p) { return p.filename().string(); };
    return {
        {"temporary of this target by an ended process",
         [=](const TempDir& d, long ended) { return base(atomicTempName(d.file("m"), ended, "deadbeef")); },
         true},
        {"the older form, named after another target",
         [](const TempDir&, long ended) { return ".~other.map." + std::to_string(ended) + ".deadbeef.part"; },
         true},
        {"temporary of a running process",
         [=](const TempDir& d, long) { return base(atomicTempName(d.file("m"), runningProcess(), "cafe")); },
         false},
        {"a user's file of a like name",
         [](const TempDir&, long) { return std::string(".~notes.part"); }, false},
        {"a number that is no process's but no hex tag",
         [](const TempDir&, long ended) { return ".~x." + std::to_string(ended) + ".tag.part"; }, false},
        {"a number beyond any process's",
         [](const TempDir&, long) { return std::string(".~x.4294967296.ab.part"); }, false},
        {"not hidden", [](const TempDir&, long ended) { return "x." + std::to_string(ended) + ".ab.part"; },
         false},
    };
}

} // namespace

TEST_P(AtomicSave, StaleTemporariesOfKilledSavesInTheFolderAreRemovedByTheNextSave) {
    TempDir dir;
    const std::string path = dir.write(GetParam().file, kOld);
    const long ended = endedProcess();
    std::vector<std::pair<LeftFile, std::string>> left;
    for (const LeftFile& file : leftFiles()) {
        left.emplace_back(file, file.name(dir, ended));
        // The stream is a temporary object, so the file is written and closed before the save
        // starts.
        std::ofstream(dir.file(left.back().second)) << "half a save";
    }
    // One save of an unrelated target has to sort all of these out, since the clearing goes by
    // folder and not by the name being written.
    GetParam().write(path);
    for (const auto& [file, name] : left)
        EXPECT_EQ(fs::exists(dir.file(name)), !file.removed) << file.what << ": " << name;
}

#ifndef _WIN32
// Windows paths are cut at 260 characters in all, far below a long name.
TEST_P(AtomicSave, NamesUpToTheSystemsLimitAreWritten) {
    const std::string extension = fs::path(GetParam().file).extension().string();
    // 255 bytes is the usual limit for one name. At that length a temporary name made by adding to
    // the target's name would no longer fit.
    for (const std::size_t bytes : {235u, 250u, 255u}) {
        // Letters of one, two and three bytes in UTF-8, because the limit counts bytes and a name
        // cut in the wrong place would split a letter.
        for (const std::string& letter : {std::string("a"), std::string("\xc3\x9f"),
                                          std::string("\xe6\x98\x9f")}) {
            std::string name;
            while (name.size() + letter.size() + extension.size() <= bytes)
                name += letter;
            // Fills up what a letter of several bytes leaves open. For 255 bytes, a three-byte
            // letter and ".map", the loop stops at 249, and two "x" are added.
            name.append(bytes - name.size() - extension.size(), 'x');
            name += extension;
            ASSERT_EQ(name.size(), bytes);
            SCOPED_TRACE(name);
            TempDir dir;
            GetParam().write(dir.file(name));
            EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{name});
            GetParam().write(dir.file(name)); // and replaced
            EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{name});
        }
    }
}
#endif

TEST_P(AtomicSave, NewFileInAFolderWithoutOtherFiles) {
    TempDir dir;
    const std::string path = dir.file(GetParam().file);
    GetParam().write(path);
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{GetParam().file});
#ifdef _WIN32
    EXPECT_EQ(GetFileAttributesW(fs::path(path).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
#else
    // umask() can only be read by setting it, so the old value is put back at once.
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
    // A share mode of 0 refuses other opens while the handle is held, which makes the save fail.
    const HANDLE held = CreateFileW(fs::path(path).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::string error;
    try {
        GetParam().write(path);
    } catch (const IoError& e) {
        error = e.what();
    }
    // Closed before the content is compared, because reading the file would be refused as well.
    CloseHandle(held);
    EXPECT_NE(error.find("is open in another program"), std::string::npos) << error;
    EXPECT_EQ(TempDir::read(path), kOld);
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{GetParam().file});
}
#endif

TEST_P(AtomicSave, TargetThatIsAFolderIsRefused) {
    TempDir dir;
    // An empty folder, which some systems would let a careless replacement remove, so it is
    // checked to be still there.
    fs::create_directory(dir.file(GetParam().file));
    try {
        GetParam().write(dir.file(GetParam().file));
        FAIL();
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("is not a regular file"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_directory(dir.file(GetParam().file)));
}

INSTANTIATE_TEST_SUITE_P(Writers, AtomicSave, ::testing::ValuesIn(kWriters),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             // Test names may not contain spaces, so "binary map" becomes
                             // "binary_map".
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

#ifndef _WIN32
// Windows has no umask and no mode bits; its per-user folders keep files private.
TEST(PrivateSave, OwnerOnlyWhateverTheUmaskAndTheOldMode) {
    const struct {
        mode_t umask;
        // The old mode must not be kept here, unlike in an ordinary save: 0666 under umask 0 still
        // has to end as 0600.
        std::optional<mode_t> oldMode; // none: a new file
    } cases[] = {{022, std::nullopt}, {0, std::nullopt}, {022, 0644}, {0, 0666}, {077, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.umask << " " << c.oldMode.value_or(0));
        TempDir dir;
        const std::string path = dir.file("private.map");
        if (c.oldMode) {
            dir.write("private.map", kOld);
            // chmod() ignores the umask, so the old file has exactly this mode whatever the
            // process started with.
            ASSERT_EQ(::chmod(path.c_str(), *c.oldMode), 0);
        }
        // Set just around the save and restored before the checks, as the umask belongs to the
        // whole process.
        const mode_t before = ::umask(c.umask);
        writeFileAtomically(path, "whole map", FileAccess::Private);
        ::umask(before);
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_EQ(TempDir::read(path), "whole map");
    }
}
#endif

// A batch run killed while it writes leaves its temporary file beside its
// target; the next run of any mode that writes into that folder removes it,
// whatever it writes there.
TEST(StaleTemporaries, EveryWritingBatchModeRemovesThoseOfEndedRunsInItsFolder) {
    TempDir dir;
    const std::string in = dir.file("in.map");
    writeMapFile(in, "in", someStars());
    // The input stays outside this folder, so the stale files can be removed only because of what
    // is written here.
    const fs::path out = dir.path() / "out";
    fs::create_directory(out);
    const struct {
        const char* mode;
        std::function<void(const std::string& target)> run;
    } cases[] = {
        {"--convert", [&](const std::string& target) { convertMap(in, target); }},
        {"--edit",
         [&](const std::string& target) {
             runEdit(parseEditArguments({in, target, "--mirror", "x"}));
         }},
        {"--generate",
         [&](const std::string& target) {
             GenerateOptions options;
             options.out = target;
             options.request.width = 1000;
             options.request.height = 1000;
             options.request.count = 10;
             runGenerate(options);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Fresh stale files for each mode, otherwise the first one would leave nothing for the
        // others to remove.
        const long ended = endedProcess();
        const fs::path stale = out / (".~huge.map." + std::to_string(ended) + ".0badf00d.part");
        // One file in each of the two name forms, and neither is named after result.map.
        const fs::path staleShort = atomicTempName(out / "other.txt", ended, "1234abcd");
        std::ofstream(stale) << "460 MB of a killed run";
        std::ofstream(staleShort) << "x";
        c.run((out / "result.map").string());
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_FALSE(fs::exists(staleShort));
        EXPECT_TRUE(fs::exists(out / "result.map"));
    }
}
