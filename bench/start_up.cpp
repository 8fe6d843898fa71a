// The editor's start with no map, to its first painted main window, beside a
// minimal Qt Widgets window's: each run starts this program anew in one of
// the two ways, as a user starts the editor, and times it to its end.
#include "app/Program.h"
#include "app/uMain.h"
#include "platform/Dialogs.h"
#include "settings/Paths.h"
#include "settings/SettingsStore.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>

extern char** environ;

using namespace starloom;

namespace {

int editor(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString dir = QDir::tempPath() + "/starloom-bench-start/";
    QDir().mkpath(dir);
    ScriptedDialogs dialogs;
    MemorySettingsStore store;
    // Not a first start: that one asks for the folders.
    store.writeString(kPathKey, "sl", dir.toStdString());
    Program program({dialogs, store, dir, {}});
    program.main->show();
    program.main->repaint();
    return 0;
}

int minimalWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(815, 650);
    window.show();
    window.repaint();
    return 0;
}

void start(benchmark::State& state, const char* self, const char* mode) {
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(mode), nullptr};
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 1;
        if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) == 0)
            waitpid(pid, &status, 0);
        if (status != 0)
            state.SkipWithError("the started program failed");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], "--editor") == 0)
        return editor(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0)
        return minimalWindow(argc, argv);
    benchmark::RegisterBenchmark("start/editor", start, argv[0], "--editor")
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("start/window", start, argv[0], "--window")
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    return runBenchmarks<RatioReporter>(argc, argv, [](RatioReporter& r) {
        r.addRatio("editor_start_no_map", "start/editor/iterations:10/manual_time",
                   "start/window/iterations:10/manual_time");
    });
}
