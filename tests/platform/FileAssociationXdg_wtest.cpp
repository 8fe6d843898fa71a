/*
 * Checks how the program is registered as the opener of map files on an XDG desktop, and how that
 * is undone. Most tests give the association temporary data and config folders and a fake tool
 * runner, then read back the files written and the tool calls recorded. Others start real tools
 * such as gio, xdg-open and xdg-mime, and are skipped where these are not installed. There, small
 * shell scripts stand in for the program and log the arguments they receive, which shows whether
 * the Exec line survives every layer of quoting.
 */
#include "platform/FileAssociationXdg.h"
#include "support/TempDir.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

using namespace starloom;
using starloom::test::TempDir;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file fails the comparisons
// with expected text instead of stopping the test.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Call {
    QString program;
    QStringList arguments;
};

// The folders in places are built from dir, so dir has to stay declared before it. Each test gets
// a fresh fixture, and with it empty folders and an empty call list.
class XdgTest : public ::testing::Test {
protected:
    TempDir dir;
    XdgPlaces places{QString::fromStdString(dir.file("data")),
                     QString::fromStdString(dir.file("config"))};
    std::vector<Call> calls;
    // The tools that "are not installed".
    QStringList missing;

    // The runner refers to the fixture and looks at missing when it is called, so a test may
    // change missing after creating it. A call is recorded before the check, so a run that fails
    // to start is counted too.
    ToolRunner fakeRunner() {
        return [this](const QString& program, const QStringList& arguments) {
            calls.push_back({program, arguments});
            ToolRun run;
            if (missing.contains(program)) {
                run.errorText = "No such file or directory";
                return run;
            }
            run.started = true;
            run.exitCode = 0;
            return run;
        };
    }
};

// The tools run with this test's folders only, never the user's.
class Environment {
public:
    // Create this before anything that starts a tool, since child processes inherit these
    // variables. HOME gets its new value only after the loop has saved the old one.
    Environment(const TempDir& dir) {
        for (const char* name : {"HOME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"}) {
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        qputenv("HOME", QByteArray::fromStdString(dir.file("home")));
    }
    ~Environment() {
        // A variable that was unset is removed again rather than set to an empty value, which
        // programs may treat differently.
        for (const auto& [name, value, set] : saved_)
            set ? qputenv(name, value) : qunsetenv(name);
    }

private:
    // The name is kept as a bare pointer, which holds because the names are string literals and
    // live for the whole run.
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> saved_;
};

bool toolsInstalled() {
    return !QStandardPaths::findExecutable("xdg-mime").isEmpty() &&
           !QStandardPaths::findExecutable("update-mime-database").isEmpty();
}

} // namespace

TEST(XdgExec, ArgumentsOfTheExecLine) {
    struct Case {
        const char* path;
        const char* exec;
    };
    // Two layers of escaping add up in a quoted path. Inside the quotes a dollar sign gets one
    // backslash, and the desktop file's string rules then double it, so $ ends up behind two
    // backslashes. A backslash in the path becomes two and then four. A percent sign is doubled
    // and puts env in front, while quotes still appear only if another character needs them.
    const Case cases[] = {
        // Quoted only for a reserved character: Debian's xdg-open cannot start
        // a quoted program.
        {"/usr/bin/starloom", "/usr/bin/starloom"},
        {"/opt/\xC3\x89toile/starloom", "/opt/\xC3\x89toile/starloom"},
        {"/opt/a=b,c+d/starloom", "/opt/a=b,c+d/starloom"},
        {"/opt/Star Loom/starloom", R"("/opt/Star Loom/starloom")"},
        {"/opt/it's/starloom", R"("/opt/it's/starloom")"},
        {"/opt/a$b\"c`d/starloom", R"("/opt/a\\$b\\"c\\`d/starloom")"},
        {"/opt/back\\slash/starloom", R"("/opt/back\\\\slash/starloom")"},
        {"/opt/a~b/c#d/starloom", R"("/opt/a~b/c#d/starloom")"},
        // GLib looks for the program before it reads "%%" as "%".
        {"/opt/100%/starloom", R"(env /opt/100%%/starloom)"},
        {"/opt/100% sure/starloom", R"(env "/opt/100%% sure/starloom")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(execArgument(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec)) << c.path;
    // Control characters are refused, and so is a percent sign together with an equals sign: the
    // percent sign calls for env, which would take an argument containing = as a variable to set.
    // Without a percent sign, = is accepted above. The literal is split after \x7f because the b
    // that follows is a hex digit and would be read as part of the escape.
    for (const char* refused : {"/opt/a\nb/starloom", "/opt/a\tb/starloom", "/opt/a\x7f" "b/x",
                                "/opt/a\rb/starloom", "/opt/50%=half/starloom"}) {
        try {
            execArgument(QString::fromUtf8(refused));
            ADD_FAILURE() << refused;
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find("desktop entry"), std::string::npos) << e.what();
        }
    }
}

// The entry as written starts the program, whatever its path holds, with the
// map as its one argument: desktop-file-validate takes it, and gio launch
// hands a stand-in program exactly these two arguments.
TEST(XdgExec, TheEntryStartsTheProgramThroughGio) {
    const QString gio = QStandardPaths::findExecutable("gio");
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (gio.isEmpty() || validate.isEmpty())
        GTEST_SKIP() << "needs gio (libglib2.0-bin) and desktop-file-validate (desktop-file-utils)";
    TempDir dir;
    const char* folders[] = {"plain", "Star Loom", "it's \"quoted\"", "cost $HOME `x`",
                             "back\\slash", "100% sure", "50%", "\xC3\x89toile \xC3\xBC" "ber",
                             "a;b&c|d (e) *?#~<>"};
    int n = 0;
    for (const char* folder : folders) {
        // Numbered folders keep the cases apart, and keep the special characters out of the paths
        // of the log and the entry.
        const QString base = QString::fromStdString(dir.file(std::to_string(n++)));
        const QString program = base + "/" + QString::fromUtf8(folder) + "/starloom";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
        const QString log = base + "/argv";
        {
            // The block closes the script before it is started, as Linux refuses to execute a file
            // that is still open for writing.
            QFile script(program);
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            // The script writes to a .part file and renames it when done, so once the log exists
            // it is complete. Every argument ends with a zero byte, the one character an argument
            // cannot contain, so blanks and quotes in it cause no doubt.
            script.write("#!/bin/sh\n{ printf '%s\\0' \"$0\" \"$@\"; } > \"$STARLOOM_ARGV\".part && "
                         "mv \"$STARLOOM_ARGV\".part \"$STARLOOM_ARGV\"\n");
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // No binHome is given, so the entry has to carry the quoted program path itself instead of
        // a link.
        XdgPlaces places{base + "/data", base + "/config"};
        const QString entry = base + "/starloom.desktop";
        {
            QFile file(entry);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(XdgFileAssociation(places, program).desktopEntry().toUtf8());
        }
        QProcess check;
        check.start(validate, {entry});
        ASSERT_TRUE(check.waitForFinished(60000)) << folder;
        EXPECT_EQ(check.exitCode(), 0) << folder << ": " << check.readAll().toStdString();

        // The map's name holds a blank, $1 and %f to show that the argument is neither split nor
        // expanded a second time.
        const QString map = base + "/" + QString::fromUtf8(folder) + "/my map $1 %f.map";
        QProcess launch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("STARLOOM_ARGV", log);
        launch.setProcessEnvironment(env);
        launch.start(gio, {"launch", entry, map});
        ASSERT_TRUE(launch.waitForFinished(60000)) << folder;
        EXPECT_EQ(launch.exitCode(), 0) << folder << ": " << launch.readAllStandardError().toStdString();
        // gio does not wait for the program it starts.
        for (int i = 0; i < 600 && !QFileInfo::exists(log); ++i)
            QThread::msleep(50);
        // If the log has not appeared after 600 waits of 50 ms, about 30 seconds, this fails and
        // ends the test.
        QFile argv(log);
        ASSERT_TRUE(argv.open(QIODevice::ReadOnly)) << folder;
        // As each argument ends with a zero byte, two arguments split into three pieces, the last
        // one empty.
        const QList<QByteArray> args = argv.readAll().split('\0');
        EXPECT_EQ(args, (QList<QByteArray>{program.toUtf8(), map.toUtf8(), QByteArray()})) << folder;
    }
}

TEST_F(XdgTest, RegisterWritesOurFilesThenRunsTheTools) {
    XdgFileAssociation association(places, "/opt/Star Loom/starloom", fakeRunner());
    association.registerOpener();

    const QString entry = readText(places.dataHome + "/applications/starloom.desktop");
    EXPECT_EQ(association.desktopEntryFile(), places.dataHome + "/applications/starloom.desktop");
    for (const char* line : {"[Desktop Entry]", "Type=Application", "Name=Starloom",
                             "Exec=\"/opt/Star Loom/starloom\" %f", "Icon=starloom",
                             "MimeType=application/x-vgap4-map;"})
        EXPECT_TRUE(entry.split('\n').contains(line)) << line << "\n" << entry.toStdString();

    const QString package = readText(places.dataHome + "/mime/packages/starloom-mime.xml");
    for (const char* part : {R"(<mime-type type="application/x-vgap4-map">)",
                             "<comment>VGA Planets 4 map-file</comment>", R"(<glob pattern="*.map"/>)",
                             R"(offset="0" value="VGA Planets 4 Map File ")"})
        EXPECT_TRUE(package.contains(part)) << part;

    for (const char* icon : {"/icons/hicolor/scalable/apps/starloom.svg",
                             "/icons/hicolor/scalable/mimetypes/application-x-vgap4-map.svg"})
        EXPECT_TRUE(readText(places.dataHome + icon).contains("<svg")) << icon;

    // This has to be an ASSERT, since the lines below index into calls. The order matters as well:
    // the MIME database is updated before xdg-mime sets the default for the type.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].program, "update-mime-database");
    EXPECT_EQ(calls[0].arguments, QStringList{places.dataHome + "/mime"});
    EXPECT_EQ(calls[1].program, "xdg-mime");
    EXPECT_EQ(calls[1].arguments,
              (QStringList{"default", "starloom.desktop", "application/x-vgap4-map"}));
}

// A program whose path an Exec line can carry only quoted (a blank, a quote,
// a percent sign) is started through a link in ~/.local/bin, which Debian's
// xdg-open can start too; a plain path needs none, and a file of the link's
// name that is not a link stays as it is.
TEST_F(XdgTest, AQuotedProgramPathIsStartedThroughALink) {
    // Setting binHome is what makes the link possible; the fixture leaves it empty.
    places.binHome = QString::fromStdString(dir.file("home/.local/bin"));
    const QString link = places.binHome + "/starloom-open";
    const auto execLine = [&] {
        for (const QString& line :
             readText(places.dataHome + "/applications/starloom.desktop").split('\n'))
            if (line.startsWith("Exec="))
                return line;
        return QString();
    };
    for (const char* folder : {"Star Loom", "it's", "100%"}) {
        SCOPED_TRACE(folder);
        const QString program = QString::fromStdString(dir.file(folder)) + "/starloom";
        XdgFileAssociation association(places, program, fakeRunner());
        association.registerOpener();
        // Nothing here creates the program, so the link points nowhere. isSymLink looks at the
        // link itself, whereas exists would follow it and answer false.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), program);
        EXPECT_EQ(execLine(), "Exec=" + link + " %f");
        association.unregisterOpener();
        EXPECT_FALSE(QFileInfo(link).isSymLink());
    }
    XdgFileAssociation plain(places, "/usr/bin/starloom", fakeRunner());
    plain.registerOpener();
    EXPECT_FALSE(QFileInfo::exists(link));
    EXPECT_EQ(execLine(), "Exec=/usr/bin/starloom %f");

    ASSERT_TRUE(QDir().mkpath(places.binHome));
    {
        QFile other(link);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("someone else's");
    }
    XdgFileAssociation blank(places, "/opt/Star Loom/starloom", fakeRunner());
    blank.registerOpener();
    // With the link's name taken by an ordinary file, registering falls back to the quoted path.
    EXPECT_EQ(execLine(), "Exec=\"/opt/Star Loom/starloom\" %f");
    blank.unregisterOpener();
    EXPECT_EQ(readText(link), "someone else's");
}

// Debian's xdg-open, with nothing of a desktop running, starts the program
// from a folder with a blank in its name. (A stand-in for the "mimetype"
// tool of libfile-mimeinfo-perl names the map's type, which "file" cannot.)
TEST_F(XdgTest, XdgOpenStartsAProgramInAFolderWithABlank) {
    const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
    if (xdgOpen.isEmpty() || !toolsInstalled())
        GTEST_SKIP() << "needs xdg-open, xdg-mime and update-mime-database (xdg-utils, "
                        "shared-mime-info)";
    // This comes before the tools run and before systemEnvironment is read below, so both see the
    // temporary HOME.
    Environment environment(dir);
    places.binHome = QString::fromStdString(dir.file("home")) + "/.local/bin";
    const QString program = QString::fromStdString(dir.file("Star Loom")) + "/starloom";
    const QString log = QString::fromStdString(dir.file("argv"));
    const QString tools = QString::fromStdString(dir.file("tools"));
    // ASSERT macros return from the function they stand in, which must therefore return void; here
    // they leave only the lambda.
    const auto script = [](const QString& path, const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    script(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$STARLOOM_ARGV\"\n");
    script(tools + "/mimetype", "#!/bin/sh\ncase \"$1\" in --version) exit 0;; esac\n"
                                "echo application/x-vgap4-map\n");
    XdgFileAssociation association(places, program);
    association.registerOpener();

    const QString map = QString::fromStdString(dir.file("my galaxy.map"));
    {
        QFile file(map);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("VGA Planets 4 Map File ");
    }
    QProcess open;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("STARLOOM_ARGV", log);
    // xdg-open has to search the same folders the association has just written to, or it would not
    // find the entry.
    env.insert("XDG_DATA_HOME", places.dataHome);
    env.insert("XDG_CONFIG_HOME", places.configHome);
    env.insert("PATH", tools + ":" + env.value("PATH"));
    // xdg-open asks the desktop's defaults only where there is a display.
    env.insert("DISPLAY", ":98");
    open.setProcessEnvironment(env);
    open.start(xdgOpen, {map});
    ASSERT_TRUE(open.waitForFinished(60000));
    EXPECT_EQ(open.exitCode(), 0) << open.readAllStandardError().toStdString();
    for (int i = 0; i < 600 && !QFileInfo::exists(log); ++i)
        QThread::msleep(50);
    // The script prints one line per argument, so a single line with the whole path shows that the
    // blank in the map's name did not split it.
    EXPECT_EQ(readText(log), map + "\n");
}

TEST_F(XdgTest, AMissingToolIsReportedAndStopsTheRest) {
    struct Case {
        const char* tool;
        std::size_t calls;
    };
    // The count includes the run that failed. A missing update-mime-database stops registering
    // after one call; xdg-mime comes second, so its absence shows after two.
    for (const Case c : {Case{"update-mime-database", 1}, Case{"xdg-mime", 2}}) {
        calls.clear();
        missing = QStringList{c.tool};
        XdgFileAssociation association(places, "/usr/bin/starloom", fakeRunner());
        try {
            association.registerOpener();
            ADD_FAILURE() << c.tool;
        } catch (const IoError& e) {
            EXPECT_STREQ(e.what(), (std::string(c.tool) + ": No such file or directory").c_str());
        }
        EXPECT_EQ(calls.size(), c.calls) << c.tool;
        // Without xdg-mime nothing can name us.
        if (std::string(c.tool) == "xdg-mime") {
            EXPECT_FALSE(association.isRegistered());
        }
    }
}

TEST_F(XdgTest, UnregisterRemovesOnlyOurDefault) {
    XdgFileAssociation association(places, "/usr/bin/starloom", fakeRunner());
    association.registerOpener();
    // The fake runner writes no mimeapps.list, so the test supplies one in the state a desktop
    // might leave it.
    QFile list(places.configHome + "/mimeapps.list");
    ASSERT_TRUE(QDir().mkpath(places.configHome));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\n"
               "text/plain=editor.desktop\n"
               "application/x-vgap4-map=starloom.desktop\n"
               "\n"
               "[Added Associations]\n"
               "application/x-vgap4-map=other.desktop;starloom.desktop;\n"
               "image/png=starloom.desktop;\n");
    // Closing writes out the buffered text, so that unregistering reads the complete list.
    list.close();
    association.unregisterOpener();
    // The default line for the map type held only our entry and goes entirely. In the added
    // associations our entry is cut out and other.desktop stays. The image/png line is kept
    // although it names us, because only the map type is ours to clean up.
    EXPECT_EQ(readText(places.configHome + "/mimeapps.list"),
              "[Default Applications]\n"
              "text/plain=editor.desktop\n"
              "\n"
              "[Added Associations]\n"
              "application/x-vgap4-map=other.desktop;\n"
              "image/png=starloom.desktop;\n");
    EXPECT_FALSE(QFile::exists(association.desktopEntryFile()));
    EXPECT_FALSE(QFile::exists(association.mimePackageFile()));
    for (const QString& icon : association.iconFiles())
        EXPECT_FALSE(QFile::exists(icon));
    // The database is updated once more after the package file is gone, so that the type
    // disappears from it too.
    EXPECT_EQ(calls.back().program, "update-mime-database");

    // Nothing of ours left: nothing to do, no tool to run.
    calls.clear();
    association.unregisterOpener();
    EXPECT_TRUE(calls.empty());
}

TEST_F(XdgTest, WithTheRealTools) {
    if (!toolsInstalled())
        GTEST_SKIP() << "xdg-mime or update-mime-database not installed";
    Environment environment(dir);
    XdgFileAssociation association(places, "/usr/bin/starloom");
    EXPECT_FALSE(association.isRegistered());
    association.registerOpener();
    // update-mime-database generates globs2 and magic from the installed packages, so finding the
    // type there shows that our package was accepted.
    EXPECT_TRUE(readText(places.dataHome + "/mime/globs2").contains("application/x-vgap4-map:*.map"));
    EXPECT_TRUE(readText(places.dataHome + "/mime/magic").contains("VGA Planets 4 Map File "));
    EXPECT_TRUE(association.isRegistered());
    EXPECT_TRUE(readText(places.configHome + "/mimeapps.list")
                    .contains("application/x-vgap4-map=starloom.desktop"));

    association.unregisterOpener();
    EXPECT_FALSE(association.isRegistered());
    EXPECT_FALSE(readText(places.dataHome + "/mime/globs2").contains("application/x-vgap4-map"));
}
