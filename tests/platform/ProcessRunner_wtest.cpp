#include "platform/ProcessRunner.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <vector>

#ifdef _WIN32
#include "support/TempDir.h"

#include <filesystem>
#endif

using namespace starloom;
using Outcome = ProcessResult::Outcome;

namespace {

// For an outcome other than Finished, exitCode, output and error are not compared; the cases fill
// them with 0 and empty texts.
struct Case {
    const char* what;
    ProcessRequest request;
    Outcome outcome;
    int exitCode;
    QString output;
    QString error;
};

void expectOutcomes(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        const ProcessResult result = ProcessRunner().run(nullptr, c.request);
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        if (c.outcome == Outcome::Finished) {
            EXPECT_EQ(result.exitCode, c.exitCode) << c.what;
            EXPECT_EQ(result.standardOutput, c.output) << c.what;
            EXPECT_EQ(result.standardError, c.error) << c.what;
            // The failure text must be empty for exit code 0 and must say something for any other
            // code, so a caller can use it to tell whether the run went well.
            EXPECT_TRUE(processFailureText("p", result).isEmpty() == (c.exitCode == 0)) << c.what;
        } else {
            EXPECT_FALSE(result.reason.isEmpty()) << c.what;
            EXPECT_FALSE(processFailureText("p", result).isEmpty()) << c.what;
        }
    }
}

} // namespace

#ifdef _WIN32
// Windows runs no sh: a small program stands in, one copy for each case.
TEST(ProcessRunner, EnvironmentOutputAndEnd) {
    test::TempDir dir;
    const auto standIn = [&](const std::string& name, const std::string& steps) {
        const std::string path = dir.file(name + ".exe");
        std::filesystem::copy_file(STARLOOM_STANDIN, path);
        dir.write(name + ".exe.do", steps);
        return QString::fromStdString(path);
    };
    expectOutcomes({
        {"output kept, environment set over the program's own",
         {.program = standIn("env", "print-env PROBE\nprint |\nprint-set PATH path\n"),
          .environment = {{"PROBE", "a b"}},
          .readOutput = true},
         Outcome::Finished, 0, "a b|path", ""},
        {"output dropped unless asked for",
         {.program = standIn("dropped", "print out\nstderr err\nexit 3\n")},
         Outcome::Finished, 3, "", "err"},
        {"arguments arrive unchanged, quotes and backslashes too",
         {.program = standIn("args", "print-arg 1\n"),
          .arguments = {"%PATH%; `x` \"q\" a\\\\\" b\\"},
          .readOutput = true},
         Outcome::Finished, 0, "%PATH%; `x` \"q\" a\\\\\" b\\", ""},
        {"a program that is not there",
         {.program = "C:\\nonexistent\\starloom-tool.exe"}, Outcome::FailedToStart, 0, "", ""},
        {"given up after its time",
         {.program = standIn("sleeps", "sleep 30\n"), .timeoutMs = 50}, Outcome::TimedOut, 0, "",
         ""},
    });
}
#else

TEST(ProcessRunner, EnvironmentOutputAndEnd) {
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (sh.isEmpty())
        GTEST_SKIP() << "no sh here";
    // ${PATH:+path} prints "path" if PATH is set and not empty, so "a b|path" shows that PROBE was
    // added while the inherited variables stayed. In the second case echo ends its line with a
    // newline but "err" is expected, so the runner drops it; error output is kept even when output
    // is not asked for. In the third, the word after the script becomes $0 and the next one $1.
    expectOutcomes({
        {"output kept, environment set over the program's own",
         {.program = sh,
          .arguments = {"-c", "printf '%s|%s' \"$PROBE\" \"${PATH:+path}\""},
          .environment = {{"PROBE", "a b"}},
          .readOutput = true},
         Outcome::Finished, 0, "a b|path", ""},
        {"output dropped unless asked for",
         {.program = sh, .arguments = {"-c", "echo out; echo err >&2; exit 3"}},
         Outcome::Finished, 3, "", "err"},
        {"arguments arrive unchanged, never through a shell",
         {.program = sh,
          .arguments = {"-c", "printf '%s' \"$1\"", "sh", "$HOME; `x` \"q\""},
          .readOutput = true},
         Outcome::Finished, 0, "$HOME; `x` \"q\"", ""},
        {"a program that is not there",
         {.program = "/nonexistent/starloom-tool"}, Outcome::FailedToStart, 0, "", ""},
        {"given up after its time",
         {.program = sh, .arguments = {"-c", "sleep 30"}, .timeoutMs = 50},
         Outcome::TimedOut, 0, "", ""},
    });
}
#endif
