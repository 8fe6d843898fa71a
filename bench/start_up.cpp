// The editor's start with no map to its first painted main window, as a user
// starts it (settings on disk, the translator, the starter names, the file
// association's check, the recovery folder), beside a minimal Qt Widgets
// window's first paint. Each run starts this program anew in one of the two
// ways and times it until it says it painted (a byte on a pipe), so that
// the end of the program, which saves its windows, is not counted. Meant to
// run under X:
//   QT_QPA_PLATFORM=xcb xvfb-run -a bench_start_up
#include "app/Program.h"
#include "app/uMain.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/FileAssociationXdg.h"
#include "platform/QtSettingsStore.h"
#include "settings/Language.h"
#include "settings/Paths.h"

#include "RatioReporter.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

using namespace starloom;

namespace {

// Once `window` has painted the first time: a byte on stdout, then the end.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, qApp, [] {
                std::fputc('p', stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool painted_ = false;
};

// The steps of the editor's own start, in its order.
int editor(int argc, char** argv) {
    StarloomApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Starloom"));
    QCoreApplication::setOrganizationName(QStringLiteral("Starloom"));
    QtDialogs dialogs;
    QtSettingsStore store{QString()};
    dialogs.rememberFolders(store);
    // Not a first start: that one asks for the folders.
    if (!store.readString(kPathKey, "sl"))
        store.writeString(kPathKey, "sl", (defaultProgramDir()).toStdString());
    QTranslator translator;
    installLanguage(app, translator, uiLanguage(store, QLocale::system().name().left(2)));
    ErrorReport::install(&dialogs);
    XdgFileAssociation association(XdgPlaces::ofUser(),
                                   QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    ProgramEnv env{dialogs, store, defaultProgramDir(), {}, &association};
    env.starterNames = true;
    env.recoveryDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                      "/Starloom/recovery";
    Program program(env);
    const FirstPaint painted(*program.main);
    program.main->show();
    const int status = app.exec();
    ErrorReport::install(nullptr);
    return status;
}

int minimalWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(815, 650);
    const FirstPaint painted(window);
    window.show();
    return app.exec();
}

void start(benchmark::State& state, const char* self, const char* mode) {
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(mode), nullptr};
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const auto begin = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 1;
        char painted = 0;
        if (posix_spawn(&pid, self, &actions, nullptr, argv, environ) == 0) {
            close(pipeEnds[1]);
            pipeEnds[1] = -1;
            if (read(pipeEnds[0], &painted, 1) != 1)
                painted = 0;
        }
        const auto paintedAt = std::chrono::steady_clock::now();
        if (pid != 0)
            waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[0]);
        if (pipeEnds[1] >= 0)
            close(pipeEnds[1]);
        if (status != 0 || painted != 'p')
            state.SkipWithError("the started program failed");
        state.SetIterationTime(std::chrono::duration<double>(paintedAt - begin).count());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--editor") == 0)
        return editor(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0)
        return minimalWindow(argc, argv);
    // A home of its own: the settings, names and recovery folder of this
    // benchmark, kept from run to run as a user's are.
    const std::string home = QDir::tempPath().toStdString() + "/starloom-bench-start";
    QDir().mkpath(QString::fromStdString(home));
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The first start writes the settings and the starter names.
    char* first[] = {argv[0], const_cast<char*>("--editor"), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, first, environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&quiet);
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
