// Starloom: the editor, or a batch tool when given one of the batch options.
#include "app/BatchArguments.h"
#include "app/CommandLine.h"
#include "app/EditBatch.h"
#include "app/Program.h"
#include "app/uMain.h"
#include "chart/RenderCommand.h"
#include "generate/GenerateCommand.h"
#include "generate/MaskImage.h"
#include "platform/Console.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/FileAssociationRegistry.h"
#include "platform/FileAssociationXdg.h"
#include "platform/QtSettingsStore.h"
#include "platform/TextCodec.h"
#include "stamps/StampCommand.h"
#include "util/Numbers.h"
#include "util/Random.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextStream>

#include <cstring>
#include <exception>
#include <cstdio>
#include <functional>
#include <memory>

using namespace starloom;

namespace {

enum class Mode {
    Editor,
    Help,
    Info,
    Convert,
    Render,
    Generate,
    Edit,
    Stats,
    StampInfo,
    CopyStamp
};

Mode detectMode(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--info") == 0)
            return Mode::Info;
        if (std::strcmp(argv[i], "--convert") == 0)
            return Mode::Convert;
        if (std::strcmp(argv[i], "--render") == 0)
            return Mode::Render;
        if (std::strcmp(argv[i], "--generate") == 0)
            return Mode::Generate;
        if (std::strcmp(argv[i], "--edit") == 0)
            return Mode::Edit;
        if (std::strcmp(argv[i], "--stats") == 0)
            return Mode::Stats;
        if (std::strcmp(argv[i], "--stamp-info") == 0)
            return Mode::StampInfo;
        if (std::strcmp(argv[i], "--copy-stamp") == 0)
            return Mode::CopyStamp;
    }
    // Help and version need no display.
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return Mode::Help;
    return Mode::Editor;
}

// One line on stderr, exit status 1.
int fail(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextStream(stderr) << "starloom: " << line << Qt::endl;
    return 1;
}

// A result on stdout as it stands, already UTF-8: a copy into a QString would
// need its memory again, and Qt ends the program where that fails.
void printLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Runs a batch mode; what it throws becomes the failure line.
int batch(const std::function<void()>& work) {
    try {
        work();
        return 0;
    } catch (const std::bad_alloc&) {
        // The modes name their files themselves; this is the last net.
        return fail(QStringLiteral("Not enough memory"));
    } catch (const std::exception& e) {
        return fail(errorText(e));
    }
}

const QCommandLineOption infoOption(QStringLiteral("info"),
                                    QStringLiteral("Print the map's header, star count and extent "
                                                   "as JSON."),
                                    QStringLiteral("FILE"));
const QCommandLineOption convertOption(QStringLiteral("convert"),
                                       QStringLiteral("Read IN, write OUT; each is binary when its "
                                                      "name ends in \".map\", else text."),
                                       QStringLiteral("IN"));
const QCommandLineOption statsOption(QStringLiteral("stats"),
                                     QStringLiteral("Print the statistics dialog's figures of "
                                                    "the map as JSON."),
                                     QStringLiteral("FILE"));
const QCommandLineOption stampInfoOption(QStringLiteral("stamp-info"),
                                         QStringLiteral("Print a stamp file's size and stars as "
                                                        "JSON."),
                                         QStringLiteral("FILE.sls"));

void setUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Starloom"));
    QCoreApplication::setOrganizationName(QStringLiteral("Starloom"));
    QCoreApplication::setApplicationVersion(QStringLiteral(STARLOOM_VERSION));
}

void setUpParser(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Starloom, the star map editor. Without options it opens the editor, on "
                       "FILE if given; the options run it as a batch tool."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(infoOption);
    parser.addOption(convertOption);
    parser.addOption(statsOption);
    parser.addOption(stampInfoOption);
    // Listed here for the overview; --copy-stamp has a parser of its own.
    parser.addOption(QCommandLineOption(
        QStringLiteral("copy-stamp"),
        QStringLiteral("Turn the stars of map IN given by \"--ids IDS\" into the stamp file "
                       "OUT.sls, as \"copy selection\" does."),
        QStringLiteral("IN")));
    addRenderOptions(parser);
    // Listed here for the overview; --generate has a parser of its own.
    parser.addOption(QCommandLineOption(
        QStringLiteral("generate"),
        QStringLiteral("Write a random galaxy to OUT; \"--generate --help\" lists its options."),
        QStringLiteral("OUT")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("edit"),
        QStringLiteral("Read IN, apply the operations in the order given, write OUT; "
                       "\"--edit --help\" lists them."),
        QStringLiteral("IN")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The map to open, or the output of a batch mode."),
                                 QStringLiteral("[FILE]"));
}

int runEditor(int argc, char** argv) {
    StarloomApplication app(argc, argv);
    setUpApplication();
    QCommandLineParser parser;
    setUpParser(parser);
    parser.process(app);

    QtDialogs dialogs;
    QtSettingsStore store;
    dialogs.rememberFolders(store);
    ErrorReport::install(&dialogs);
    // The association starts this very program, wherever it was installed.
    const QString self = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
#ifdef Q_OS_WIN
    RegistryFileAssociation association(store, toPath(self));
#else
    XdgFileAssociation association(XdgPlaces::ofUser(), self);
#endif
    ProgramEnv env{dialogs, store, defaultProgramDir(), parser.positionalArguments(), &association};
    env.starterNames = true;
    env.recoveryDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                      "/Starloom/recovery";
    Program program(env);
    QObject::connect(program.main.get(), &TMain::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    program.main->show();
    const int status = app.exec();
    ErrorReport::install(nullptr);
    return status;
}

// --generate parses with a parser of its own: its --names takes a file.
int runGenerateMode(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Starloom --generate: a prefab galaxy written to OUT, binary when its name "
                       "ends in \".map\", else text."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("generate"), QStringLiteral("The map to write."),
                                 QStringLiteral("OUT"));
    const QCommandLineOption shape(
        QStringLiteral("shape"),
        QStringLiteral("rectangle, ellipse, singularities, spiral, ring, clusters or image."),
        QStringLiteral("SHAPE"));
    const QCommandLineOption arms(QStringLiteral("arms"),
                                  QStringLiteral("Arms of the spiral, 1 to 12 (default 2)."),
                                  QStringLiteral("N"));
    const QCommandLineOption hole(
        QStringLiteral("hole"),
        QStringLiteral("The ring's hole in percent of its size, 0 to 95 (default 50)."),
        QStringLiteral("P"));
    const QCommandLineOption clusters(QStringLiteral("clusters"),
                                      QStringLiteral("Number of clusters, 1 to 100 (default 8)."),
                                      QStringLiteral("K"));
    const QCommandLineOption mask(
        QStringLiteral("mask"),
        QStringLiteral("The image shape's picture (PNG, JPEG, BMP), stretched over the size: "
                       "stars follow its brightness, none where it is black."),
        QStringLiteral("FILE"));
    const QCommandLineOption minDistance(
        QStringLiteral("min-distance"),
        QStringLiteral("No two stars closer than D ly, 0 to 1000 (default 0: any distance)."),
        QStringLiteral("D"));
    const QCommandLineOption size(
        QStringLiteral("size"),
        QStringLiteral("Width and height in ly, at most 30000 each, such as 3000x3000."),
        QStringLiteral("WxH"));
    const QCommandLineOption stars(QStringLiteral("stars"), QStringLiteral("The number of stars."),
                                   QStringLiteral("N"));
    const QCommandLineOption knots(
        QStringLiteral("knots"), QStringLiteral("Knots of the singularities, 1 to 4 (default 1)."),
        QStringLiteral("K"));
    const QCommandLineOption names(
        QStringLiteral("names"),
        QStringLiteral("A names file as the editor keeps it (names.sl) to name the stars from; "
                       "without it \"Planet \" and the ID."),
        QStringLiteral("NAMESFILE"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed every random step, for a reproducible "
                                                 "galaxy."),
                                  QStringLiteral("N"));
    parser.addOptions(
        {out, shape, size, stars, knots, arms, hole, clusters, mask, minDistance, names, seed});
    // Also "--generate --help", where the parser would take --help for OUT.
    const QStringList arguments = app.arguments();
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        parser.showHelp(0);
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("--generate: unexpected argument ") +
                    parser.positionalArguments().first());
    GenerateArguments args{toPath(parser.value(out)),
                           parser.value(shape).toStdString(),
                           parser.value(size).toStdString(),
                           parser.value(stars).toStdString(),
                           std::nullopt,
                           std::nullopt};
    for (const auto& [option, value] :
         {std::pair{&knots, &args.knots}, std::pair{&arms, &args.arms},
          std::pair{&hole, &args.hole}, std::pair{&clusters, &args.clusters},
          std::pair{&minDistance, &args.minDistance}})
        if (parser.isSet(*option))
            *value = parser.value(*option).toStdString();
    if (parser.isSet(mask))
        args.mask = toPath(parser.value(mask));
    if (parser.isSet(names))
        args.names = toPath(parser.value(names));
    if (parser.isSet(seed)) {
        const auto n = parseUnsigned(parser.value(seed).toStdString());
        if (!n)
            return fail(QStringLiteral("--seed: \"") + parser.value(seed) +
                        QStringLiteral("\" is not a number"));
        randomSource().fixSeed(*n);
    }
    return batch([&] {
        GenerateOptions options = parseGenerateOptions(args);
        if (options.maskFile)
            options.request.mask = readDensityMask(QString::fromStdString(*options.maskFile),
                                                   options.request.width, options.request.height);
        runGenerate(options);
    });
}

// --edit: IN OUT and operations in the order given; a parser of its own keeps
// the operations' order and their meaning apart from the other modes' flags.
int runEditMode(const QCoreApplication& app) {
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    arguments.removeAll(QStringLiteral("--edit"));
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream out(stdout);
        out << "Usage: starloom --edit IN OUT [OPERATION...] [--seed N] [--names NAMESFILE]\n"
               "Reads IN, applies the operations in the order given and writes OUT (binary when "
               "its name ends in \".map\", else text). Nothing is written on error.\n\n"
               "Operations:\n";
        for (const EditOperation& op : editOperations())
            out << "  " << QString::fromStdString(op.option)
                << (op.valueName.empty() ? QString()
                                         : QLatin1Char(' ') + QString::fromStdString(op.valueName))
                << "\n      " << QString::fromStdString(op.help) << "\n";
        out << "  --seed N\n      Seed every random step, for a reproducible result.\n"
               "  --names NAMESFILE\n      The name pool for --reroll-names and --stamp (else "
               "empty).\n";
        return 0;
    }
    std::vector<std::string> args;
    for (const QString& a : arguments)
        args.push_back(a.startsWith(QLatin1Char('-')) ? a.toStdString() : toPath(a));
    return batch([&] {
        for (const std::string& note : runEdit(parseEditArguments(args)))
            QTextStream(stderr) << "starloom: " << QString::fromStdString(note) << Qt::endl;
    });
}

// --copy-stamp IN OUT.sls --ids IDS: here --ids takes the list of star IDs.
int runCopyStampMode(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Starloom --copy-stamp: the stars of map IN with the IDs of --ids, in that "
                       "order, written as the stamp file OUT.sls."));
    parser.addHelpOption();
    const QCommandLineOption in(QStringLiteral("copy-stamp"), QStringLiteral("The map to read."),
                                QStringLiteral("IN"));
    const QCommandLineOption ids(QStringLiteral("ids"),
                                 QStringLiteral("Star IDs, 1-based and comma-separated."),
                                 QStringLiteral("IDS"));
    parser.addOptions({in, ids});
    parser.addPositionalArgument(QStringLiteral("OUT.sls"), QStringLiteral("The stamp to write."));
    const QStringList arguments = app.arguments();
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        parser.showHelp(0);
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.positionalArguments().size() != 1 || !parser.isSet(ids))
        return fail(QStringLiteral("--copy-stamp needs IN, OUT.sls and --ids IDS"));
    return batch([&] {
        copyStamp(toPath(parser.value(in)), toPath(parser.positionalArguments().first()),
                  parseStarIds(parser.value(ids).toStdString()));
    });
}

} // namespace

int main(int argc, char** argv) {
    if (detectMode(argc, argv) != Mode::Editor)
        useParentConsole();
    // Refused before anything starts, so also without a display.
    if (const auto error = batchArgumentError(std::vector<std::string>(argv + 1, argv + argc)))
        return fail(QString::fromStdString(*error));
    const Mode mode = detectMode(argc, argv);
    if (mode == Mode::Editor)
        return runEditor(argc, argv);

    // Batch modes print their result and at most one failure line; Qt's own
    // notes (a missing runtime folder, say) stay out of it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg)
            QTextStream(stderr) << "starloom: " << text << Qt::endl;
    });
    std::unique_ptr<QCoreApplication> app;
    if (mode == Mode::Render) {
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
    if (mode == Mode::Generate)
        return runGenerateMode(*app);
    if (mode == Mode::Edit)
        return runEditMode(*app);
    if (mode == Mode::CopyStamp)
        return runCopyStampMode(*app);
    QCommandLineParser parser;
    setUpParser(parser);
    if (mode == Mode::Help) {
        parser.process(*app); // prints help or version and exits
        return 0;
    }
    if (!parser.parse(app->arguments()))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    const QStringList rest = parser.positionalArguments();
    switch (mode) {
    case Mode::Info:
        return batch([&] {
            printLine(mapInfoJson(toPath(parser.value(infoOption))));
        });
    case Mode::Convert:
        if (rest.size() != 1)
            return fail(QStringLiteral("--convert needs IN and OUT"));
        return batch(
            [&] { convertMap(toPath(parser.value(convertOption)), toPath(rest.first())); });
    case Mode::Render:
        return batch([&] { runRender(renderRequest(parser)); });
    case Mode::Stats:
        return batch([&] {
            printLine(mapStatsJson(toPath(parser.value(statsOption))));
        });
    case Mode::StampInfo:
        return batch([&] {
            printLine(stampInfoJson(toPath(parser.value(stampInfoOption))));
        });
    default:
        return fail(QStringLiteral("this batch mode is not available yet"));
    }
}
