// Starloom: the editor, or a batch tool when given one of the batch options.
// The command line is read from the table of app/BatchArguments; here each
// batch mode only gets the program object it needs and its runner.
#include "app/BatchArguments.h"
#include "app/CommandLine.h"
#include "app/EditBatch.h"
#include "app/Program.h"
#include "app/WindowMemory.h"
#include "app/uMain.h"
#include "chart/RenderCommand.h"
#include "generate/GenerateCommand.h"
#include "generate/MaskImage.h"
#include "platform/Console.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/FileAssociationRegistry.h"
#include "platform/FileAssociationXdg.h"
#include "platform/Progress.h"
#include "platform/QtSettingsStore.h"
#include "platform/TextCodec.h"
#include "settings/Language.h"
#include "stamps/StampCommand.h"
#include "util/ConsoleOutput.h"
#include "util/ProgramArguments.h"
#include "util/Random.h"
#include "util/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>
#include <QStandardPaths>

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

using namespace starloom;

namespace {

// One line on stderr, exit status 1.
int fail(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    writeOutput(stderr, "starloom: " + line.toStdString() + "\n");
    return 1;
}

// A result on stdout as it stands, already UTF-8: a copy into a QString would
// need its memory again, and Qt ends the program where that fails.
void print(const std::string& text) {
    writeOutput(stdout, text);
    writeOutput(stdout, "\n");
}

#ifdef _WIN32
std::vector<std::string> argumentsOf(const QStringList& arguments) {
    std::vector<std::string> args;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(toPath(arguments[i]));
    return args;
}
#endif

void setUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Starloom"));
    QCoreApplication::setOrganizationName(QStringLiteral("Starloom"));
    QCoreApplication::setApplicationVersion(QStringLiteral(STARLOOM_VERSION));
}

int runEditor(int argc, char** argv) {
    StarloomApplication app(argc, argv);
    setUpApplication();
    // Qt has taken its own options out of the arguments by now. Elsewhere than
    // on Windows they are taken as the bytes they are: Qt's decoding would
    // turn a file name that is no UTF-8 into another.
    QStringList files;
#ifdef _WIN32
    const std::vector<std::string> given = argumentsOf(app.arguments());
#else
    const std::vector<std::string> given = programArguments(argc, argv);
#endif
    for (const std::string& file : readCommandLine(given).parsed.arguments)
        files << fromPath(file);

    QtDialogs dialogs;
    // Portable: everything beside the program, nothing in the system's places.
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString portableFile = portableSettingsFile(programFolder);
    const bool portable = !portableFile.isEmpty();
    QtSettingsStore store(portableFile);
    dialogs.rememberFolders(store);
    QTranslator translator;
    installLanguage(app, translator, uiLanguage(store, QLocale::system().name().left(2)));
    ErrorReport::install(&dialogs);
    // The association starts this very program, wherever it was installed.
    const QString self = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
#ifdef Q_OS_WIN
    RegistryFileAssociation systemAssociation(store, toPath(self));
#else
    XdgFileAssociation systemAssociation(XdgPlaces::ofUser(), self);
#endif
    NoFileAssociation noAssociation;
    FileAssociation& association =
        portable ? static_cast<FileAssociation&>(noAssociation) : systemAssociation;
    const QString programDir =
        portable ? QDir::toNativeSeparators(programFolder + QLatin1Char('/')) : defaultProgramDir();
    ProgramEnv env{dialogs, store, programDir, files, &association};
    env.starterNames = true;
    env.portable = portable;
    env.recoveryDir =
        portable ? programFolder + "/recovery"
                 : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                       "/Starloom/recovery";
    Program program(env);
    if (!store.readString(kWindowKey, "main"))
        fitToScreen(*program.main);
    QObject::connect(program.main.get(), &TMain::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    program.main->show();
    const int status = app.exec();
    ErrorReport::install(nullptr);
    return status;
}

void runGenerateMode(const ParsedArguments& parsed) {
    GenerateOptions options = parseGenerateOptions(generateArguments(parsed));
    if (const auto seed = parsed.value("seed"))
        randomSource().fixSeed(seedValue(*seed));
    if (options.maskFile)
        options.request.mask = readDensityMask(QString::fromStdString(*options.maskFile),
                                               options.request.width, options.request.height);
    std::string note;
    {
        TerminalProgress terminal("generating " + options.out);
        note = runGenerate(options, [&terminal](std::int64_t placed, std::int64_t count) {
            terminal.show(groupedNumber(placed) + " of " + groupedNumber(count) + " stars placed");
        });
    }
    if (!note.empty())
        QTextStream(stderr) << "starloom: \"" << QString::fromStdString(options.out)
                            << "\": " << QString::fromStdString(note) << Qt::endl;
}

void runEditMode(const ParsedArguments& parsed) {
    for (const std::string& note : runEdit(editRequestOf(parsed)))
        writeOutput(stderr, "starloom: " + note + "\n");
}

// Each batch mode's runner; it throws what goes wrong.
struct ModeRunner {
    const char* mode;
    bool drawsCharts; // needs a (headless) display
    std::function<void(const ParsedArguments&)> run;
    // For a mode whose exit status says more than success: returns it.
    std::function<int(const ParsedArguments&)> runWithStatus = {};
};

// 3 when the map has findings.
int runCheckMode(const ParsedArguments& p) {
    const CheckReport report = mapCheckJson(p.arguments[0], reachRange(p.value("range")),
                                            checkDistance(p.value("min-distance")));
    print(report.json);
    return report.findings ? 3 : 0;
}

const std::vector<ModeRunner>& modeRunners() {
    static const std::vector<ModeRunner> runners = {
        {"info", false, [](const ParsedArguments& p) { print(mapInfoJson(p.arguments[0])); }},
        {"convert", false,
         [](const ParsedArguments& p) { convertMap(p.arguments[0], p.arguments[1]); }},
        {"render", true, [](const ParsedArguments& p) { runRender(renderRequest(p)); }},
        {"generate", false, runGenerateMode},
        {"edit", false, runEditMode},
        {"stats", false,
         [](const ParsedArguments& p) {
             print(mapStatsJson(p.arguments[0], reachRange(p.value("range"))));
         }},
        {"check", false, {}, runCheckMode},
        {"starts", false,
         [](const ParsedArguments& p) { print(mapStartsJson(p.arguments[0], p)); }},
        {"stamp-info", false,
         [](const ParsedArguments& p) { print(stampInfoJson(p.arguments[0])); }},
        {"copy-stamp", false,
         [](const ParsedArguments& p) {
             const auto ids = p.value("ids");
             if (!ids)
                 throw UsageError("--copy-stamp needs IN, OUT.sls and --ids IDS");
             copyStamp(p.arguments[0], p.arguments[1], parseStarIds(*ids));
         }},
    };
    return runners;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine line;
    try {
        // Refused before anything starts, so also without a display.
        line = readCommandLine(programArguments(argc, argv));
    } catch (const UsageError& e) {
        useParentConsole();
        return fail(QString::fromStdString(e.what()));
    }
    if (line.mode || line.help || line.version)
        useParentConsole();
    if (line.help) {
        writeOutput(stdout, helpOf(line));
        return 0;
    }
    if (line.version) {
        writeOutput(stdout, std::string("Starloom ") + STARLOOM_VERSION + "\n");
        return 0;
    }
    if (!line.mode)
        return runEditor(argc, argv);

    const auto runner =
        std::find_if(modeRunners().begin(), modeRunners().end(),
                     [&](const ModeRunner& r) { return r.mode == line.mode->name; });
    if (runner == modeRunners().end())
        return fail(QStringLiteral("this batch mode is not available yet"));
    // Batch modes print their result and at most one failure line; Qt's own
    // notes (a missing runtime folder, say) stay out of it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg)
            writeOutput(stderr, "starloom: " + text.toStdString() + "\n");
    });
    std::unique_ptr<QCoreApplication> app;
    if (runner->drawsCharts) {
#ifndef _WIN32
        // No display needed. Windows keeps its own platform, which needs none
        // and has the system's fonts (its offscreen one has none).
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    setUpApplication();
    try {
        if (runner->runWithStatus)
            return runner->runWithStatus(line.parsed);
        runner->run(line.parsed);
        return 0;
    } catch (const std::bad_alloc&) {
        // The modes name their files themselves; this is the last net.
        return fail(QStringLiteral("Not enough memory"));
    } catch (const std::exception& e) {
        return fail(errorText(e));
    }
}
