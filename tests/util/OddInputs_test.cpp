// Readers of outside files refuse what is not a regular file at once, before
// opening it: a FIFO would wait forever, a device would be read without end.
#include "map/MapFile.h"
#include "names/NamePool.h"
#include "stamps/Stamp.h"
#include "support/TempDir.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace starloom;
using namespace starloom::test;
namespace fs = std::filesystem;

namespace {

// Wraps a function that reads an outside file in one common shape, so that the tests can run over
// the whole table. Results are dropped; what counts is whether the call throws and with what
// message.
struct Reader {
    // Becomes part of a GoogleTest name, so it may hold only ASCII letters, digits and
    // underscores. MissingFilesStayMissing also picks readers by it.
    const char* name;
    // Includes the dot, as the tests append it directly to a file stem.
    const char* extension;
    std::function<void(const std::string&)> read;
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Reader. Without it a failure would print the raw bytes of the struct.
void PrintTo(const Reader& reader, std::ostream* os) {
    *os << reader.name;
}

const Reader kReaders[] = {
    {"binary_map", ".map", [](const std::string& p) { readMapFile(p); }},
    {"text_map", ".txt", [](const std::string& p) { readMapFile(p); }},
    {"names_file", ".sl", [](const std::string& p) { NamePool().loadNames(p); }},
    {"requested_names_file", ".sl",
     [](const std::string& p) {
         // A new pool for each call keeps one read from affecting the next.
         NamePool pool;
         loadRequestedNames(pool, p);
     }},
    {"name_list", ".txt",
     [](const std::string& p) {
         std::vector<std::string> found;
         scanTxtNames(p, NamePool(), found);
     }},
    {"map_scan", ".map",
     [](const std::string& p) {
         std::vector<std::string> found;
         scanMapNames(p, NamePool(), found);
     }},
    {"stamp", ".sls", [](const std::string& p) { readStampFile(p); }},
};

struct OddInput {
    const char* name;
    const char* kind; // as the message names it
    // Creates the input at exactly the given path, whose parent folder must already exist.
    std::function<void(const std::string&)> make;
};
void PrintTo(const OddInput& odd, std::ostream* os) {
    *os << odd.name;
}

#ifndef _WIN32
// Binding creates the socket's file, which outlives the descriptor closed below, so the path
// remains for the reader to meet.
void makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that the zeroed address keeps a null byte behind the copied path.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

#endif

// Windows has folders, but no FIFOs, sockets or devices among its files.
const OddInput kOddInputs[] = {
    {"folder", "a folder", [](const std::string& p) { fs::create_directory(p); }},
#ifndef _WIN32
    {"fifo", "a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    {"link_to_dev_zero", "a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    {"link_to_fifo", "a FIFO",
     [](const std::string& p) {
         ASSERT_EQ(::mkfifo((p + ".fifo").c_str(), 0600), 0);
         // A relative target is resolved from the link's own folder, so the bare file name is
         // enough: o.map points to o.map.fifo beside it.
         fs::create_symlink(fs::path(p + ".fifo").filename(), p);
     }},
    {"socket", "a socket", makeSocket},
#endif
};

// Each test gets one pair from the product of kReaders and kOddInputs.
class OddInputs : public ::testing::TestWithParam<std::tuple<Reader, OddInput>> {};

} // namespace

// A normal return counts as a failure, and so does an exception other than IoError, which passes
// the catch and is reported by GoogleTest.
TEST_P(OddInputs, EndAtOnceWithTheirMessage) {
    const auto& [reader, odd] = GetParam();
#ifdef _WIN32
    TempDir dir;
    const std::string path = dir.file(std::string("o") + reader.extension);
#else
    // A reader that blocks on the FIFO ends the test run instead of hanging it.
    ::alarm(20);
    // Short: a socket's path has a small limit.
    const std::string folder = "/tmp/sl-odd-" + std::to_string(::getpid());
    // The process id in the name keeps test processes running side by side apart. Within one
    // process the tests run in turn and share the name, so the folder is removed at the end.
    fs::create_directory(folder);
    const std::string path = folder + "/o" + reader.extension;
#endif
    odd.make(path);
    try {
        reader.read(path);
        ADD_FAILURE() << reader.name << " read " << odd.name << " without complaint";
    } catch (const IoError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("is not a regular file"), std::string::npos) << text;
        // For a link the kind is that of its target, while the path checked next is that of the
        // link itself: link_to_dev_zero must give "a device" together with the path under /tmp.
        EXPECT_NE(text.find(odd.kind), std::string::npos) << text;
        EXPECT_NE(text.find(path), std::string::npos) << text;
    }
#ifndef _WIN32
    ::alarm(0);
    fs::remove_all(folder);
#endif
}

INSTANTIATE_TEST_SUITE_P(Readers, OddInputs,
                         ::testing::Combine(::testing::ValuesIn(kReaders),
                                            ::testing::ValuesIn(kOddInputs)),
                         [](const auto& param) {
                             // Gives names such as stamp_fifo. They must be unique, so no two
                             // readers, and no two odd inputs, may share a name.
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::get<1>(param.param).name;
                         });

#ifndef _WIN32
// Passes the device's own path, with neither a link nor the reader's usual extension, so the
// refusal cannot depend on either.
TEST(OddInputs, DevZeroItselfIsRefusedByEveryReader) {
    for (const Reader& reader : kReaders) {
        try {
            reader.read("/dev/zero");
            ADD_FAILURE() << reader.name;
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a regular file"), std::string::npos)
                << reader.name << ": " << e.what();
        }
    }
}

#endif

TEST(OddInputs, MissingFilesStayMissing) {
    // The editor's own names file and a name list may be missing; the others
    // say so.
    TempDir dir;
    for (const Reader& reader : kReaders) {
        const std::string path = dir.file(std::string("none") + reader.extension);
        const bool mayBeMissing = std::string(reader.name) == "names_file" ||
                                  std::string(reader.name) == "name_list";
        try {
            // Both outcomes are checked: a return is right only for the two readers that allow a
            // missing file, an IoError only for the others.
            reader.read(path);
            EXPECT_TRUE(mayBeMissing) << reader.name;
        } catch (const IoError& e) {
            EXPECT_FALSE(mayBeMissing) << reader.name << ": " << e.what();
        }
    }
}

#ifdef _WIN32
// A file that another program holds without sharing is named as such, as a
// save names it; one held with sharing, as editors hold theirs, reads.
TEST(OddInputs, AFileOpenInAnotherProgram) {
    TempDir dir;
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        const std::string path = dir.write(std::string("held") + reader.extension, "");
        // Sharing 0 makes every other attempt to open the file fail while the handle lives; the
        // second value lets others read and write.
        for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
            const HANDLE held = CreateFileW(fs::path(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                            sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                            nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
            // Stays empty when the read succeeds. The file has no content, so a reader may still
            // complain about that in the shared round, where only the words about another program
            // are ruled out.
            std::string error;
            try {
                reader.read(path);
            } catch (const std::exception& e) {
                error = e.what();
            }
            // Closed before the next round, whose own CreateFileW would otherwise fail against the
            // exclusive handle.
            CloseHandle(held);
            if (sharing == 0) {
                EXPECT_NE(error.find("it is open in another program"), std::string::npos) << error;
                EXPECT_NE(error.find(path), std::string::npos) << error;
            } else {
                EXPECT_EQ(error.find("open in another program"), std::string::npos) << error;
            }
        }
    }
}
#endif
