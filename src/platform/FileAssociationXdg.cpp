/*
 * Makes the program the opener of map files on XDG desktops by writing a desktop entry, a MIME
 * package and two icons below the user's data folder, then having the desktop's own tools take
 * them up. Unregistering removes these files and takes our entry out of mimeapps.list. The tools
 * are started through runner_, which a caller can replace; the default one passes the folders of
 * `places_` on to them. A failed file write or a failed tool while registering throws IoError, and
 * the steps after it are not made.
 */
#include "platform/FileAssociationXdg.h"

#include "platform/ProcessRunner.h"
#include "platform/TextCodec.h"
#include "util/Errors.h"
#include "util/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace starloom {

namespace {

// Reads a text compiled into the program as a Qt resource, so failing here means the program was
// built without it.
QString resourceText(const QString& name) {
    QFile file(QStringLiteral(":/desktop/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError("missing built-in file " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

// The folder is made first, since a user's data folder need not have these subfolders yet.
void writeFile(const QString& path, const QString& text) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw IoError("Could not create the folder " + toPath(QFileInfo(path).absolutePath()));
    writeFileAtomically(toPath(path), text.toUtf8().toStdString());
}

// A file that is already gone is no error, so unregistering can be repeated.
void removeFile(const QString& path) {
    QFile file(path);
    if (file.exists() && !file.remove())
        throw IoError("Could not remove " + toPath(path) + ": " + file.errorString().toStdString());
}

// The XDG tools see `places` as the user's folders; they are quick, so a
// minute without an end means they hang.
ToolRun runProcess(const XdgPlaces& places, const QString& program, const QStringList& arguments) {
    const ProcessRequest request{
        .program = program,
        .arguments = arguments,
        .environment = {{QStringLiteral("XDG_DATA_HOME"), places.dataHome},
                        {QStringLiteral("XDG_CONFIG_HOME"), places.configHome}},
        .timeoutMs = 60000,
        .readOutput = true};
    const ProcessResult process = ProcessRunner().run(nullptr, request);
    ToolRun result;
    // A crashed tool did start, so its own error output is kept and the exit code -1 below makes
    // run() treat it as failed. For the other outcomes there is only the runner's reason to pass
    // on.
    result.started = process.outcome == ProcessResult::Outcome::Finished ||
                     process.outcome == ProcessResult::Outcome::Crashed;
    if (!result.started) {
        result.errorText = process.reason;
        return result;
    }
    result.exitCode = process.outcome == ProcessResult::Outcome::Finished ? process.exitCode : -1;
    result.output = process.standardOutput;
    result.errorText = process.standardError;
    return result;
}

} // namespace

XdgPlaces XdgPlaces::ofUser() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            QDir::homePath() + QStringLiteral("/.local/bin")};
}

namespace {

// The characters that make the Desktop Entry rules quote an argument.
const QString& quotedInExec() {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved;
}

// A path the Exec line carries as it stands: nothing to quote, no percent
// sign (which needs "env" in front), no control character.
bool plainInExec(const QString& path) {
    return std::none_of(path.begin(), path.end(), [](QChar c) {
        return quotedInExec().contains(c) || c == QLatin1Char('%') || c.unicode() < 0x20 ||
               c.unicode() == 0x7F;
    });
}

} // namespace

// Escapes in two layers, and their order matters: first the quoting of the Exec line, then the
// doubling of every backslash, including those the quoting added. "/opt/My $x/starloom" is quoted
// with "\$" and ends up with "\\$"; a single backslash in the path ends up as four. A path such as
// "/opt/50%/starloom" needs no quotes and becomes "env /opt/50%%/starloom".
QString execArgument(const QString& path) {
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw IoError("The program's path holds a control character (code " +
                          std::to_string(c.unicode()) +
                          "), which a desktop entry cannot carry: " + toPath(path) +
                          ". Move the program to a folder whose path has none.");
    // Tab and newline are in the reserved list too, but the check above has already refused them.
    const bool quote = std::any_of(path.begin(), path.end(),
                                   [](QChar c) { return quotedInExec().contains(c); });
    QString argument;
    if (quote) {
        argument = QStringLiteral("\"");
        for (const QChar c : path) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                argument += QLatin1Char('\\');
            argument += c;
        }
        argument += QLatin1Char('"');
    } else {
        // Unquoted where it can be: Debian's xdg-open refuses a quoted program.
        argument = path;
    }
    // The value is a desktop entry string too: its backslashes are escaped once
    // more, and a percent sign would be a field code.
    argument.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // GLib looks the program up before it turns "%%" back into "%", and finds
    // no such file: env, which it finds, starts the program instead. env would
    // take a path with "=" for a variable.
    if (path.contains(QLatin1Char('%'))) {
        if (path.contains(QLatin1Char('=')))
            throw IoError("A desktop entry cannot start a program whose path holds both \"%\" "
                          "and \"=\": " + toPath(path));
        argument.prepend(QStringLiteral("env "));
    }
    return argument;
}

XdgFileAssociation::XdgFileAssociation(XdgPlaces places, QString programFile, ToolRunner runner)
    : places_(std::move(places)), programFile_(std::move(programFile)), runner_(std::move(runner)) {
    if (!runner_)
        runner_ = [places = places_](const QString& program, const QStringList& arguments) {
            return runProcess(places, program, arguments);
        };
}

QString XdgFileAssociation::desktopEntryFile() const {
    return places_.dataHome + QStringLiteral("/applications/") + kDesktopEntryName;
}

QString XdgFileAssociation::mimePackageFile() const {
    return places_.dataHome + QStringLiteral("/mime/packages/starloom-mime.xml");
}

// registerOpener relies on this order: the program's icon first, the icon of the map files second.
QStringList XdgFileAssociation::iconFiles() const {
    const QString theme = places_.dataHome + QStringLiteral("/icons/hicolor/scalable/");
    return {theme + QStringLiteral("apps/starloom.svg"),
            theme + QStringLiteral("mimetypes/application-x-vgap4-map.svg")};
}

// Empty when there is no folder for programs; launcher() and unregisterOpener() then do without a
// link.
QString XdgFileAssociation::linkFile() const {
    return places_.binHome.isEmpty() ? QString()
                                     : places_.binHome + QStringLiteral("/starloom-open");
}

// Chooses what the Exec line starts. A program in "/opt/My Games/starloom" would need quotes, so
// the link starloom-open stands in for it, provided the link's own path is plain. Otherwise the
// program's path is returned and execArgument has to quote it.
QString XdgFileAssociation::launcher() const {
    const QString link = linkFile();
    if (plainInExec(programFile_) || link.isEmpty() || !plainInExec(link))
        return programFile_;
    // A file of that name that is not a link is someone else's: left alone.
    const QFileInfo info(link);
    // exists() follows links, so a link whose target is gone counts as absent here and
    // registerOpener replaces it.
    return info.exists() && !info.isSymLink() ? programFile_ : link;
}

QString XdgFileAssociation::desktopEntry() const {
    QStringList lines = resourceText(QStringLiteral("starloom.desktop")).split(QLatin1Char('\n'));
    // The file argument "%f" is added after execArgument, which would have doubled its percent
    // sign.
    for (QString& line : lines)
        if (line.startsWith(QLatin1String("Exec=")))
            line = QStringLiteral("Exec=") + execArgument(launcher()) + QStringLiteral(" %f");
    return lines.join(QLatin1Char('\n'));
}

void XdgFileAssociation::run(const QString& program, const QStringList& arguments) const {
    const ToolRun result = runner_(program, arguments);
    if (!result.started)
        throw IoError(toPath(program) + ": " + toPath(result.errorText));
    if (result.exitCode != 0)
        throw IoError(toPath(program) + " failed" +
                      (result.errorText.isEmpty() ? std::string() : ": " + toPath(result.errorText)));
}

void XdgFileAssociation::registerOpener() {
    const QString link = launcher();
    // A different path means that the link is to be used. It is made before the desktop entry that
    // names it, and desktopEntry() asks launcher() again and gets the same answer, as the name is
    // now a link.
    if (link != programFile_) {
        QDir().mkpath(places_.binHome);
        // QFile::link does not overwrite, so an old link has to go first. launcher() has made sure
        // that an existing file of this name is a link.
        QFile::remove(link); // a link to an older place of the program
        if (!QFile::link(programFile_, link))
            throw IoError("Could not make the link " + toPath(link) + " to " +
                          toPath(programFile_));
    }
    writeFile(desktopEntryFile(), desktopEntry());
    writeFile(mimePackageFile(), resourceText(QStringLiteral("starloom-mime.xml")));
    const QStringList icons = iconFiles();
    writeFile(icons[0], resourceText(QStringLiteral("icons/starloom.svg")));
    writeFile(icons[1], resourceText(QStringLiteral("icons/application-x-vgap4-map.svg")));
    // The tool builds its database from the packages folder, so the package has to be written by
    // now.
    run(QStringLiteral("update-mime-database"), {places_.dataHome + QStringLiteral("/mime")});
    // Comes last, when the desktop entry it names is in place.
    run(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QString::fromLatin1(kDesktopEntryName),
                                     QString::fromLatin1(kMapMimeType)});
}

// Takes only our desktop entry out of the user's list and leaves other programs' claims. For our
// type, "a.desktop;ours;b.desktop;" becomes "a.desktop;b.desktop;", and a line that held nothing
// but ours is dropped.
void XdgFileAssociation::removeOurDefault() const {
    const QString listFile = places_.configHome + QStringLiteral("/mimeapps.list");
    if (!QFileInfo::exists(listFile))
        return;
    const QString prefix = QString::fromLatin1(kMapMimeType) + QLatin1Char('=');
    const QStringList lines = QString::fromStdString(readWholeFile(toPath(listFile))).split(QLatin1Char('\n'));
    QStringList kept;
    bool changed = false;
    QString section;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            section = line.trimmed();
        // The same type can also stand in other sections, where its lines are kept as they are.
        const bool ourSection = section == QLatin1String("[Default Applications]") ||
                                section == QLatin1String("[Added Associations]");
        if (!ourSection || !line.startsWith(prefix)) {
            kept << line;
            continue;
        }
        QStringList entries = line.mid(prefix.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const auto removed = entries.removeAll(QString::fromLatin1(kDesktopEntryName));
        // The line is kept as read, not joined again, so its spelling does not change.
        if (removed == 0) {
            kept << line;
            continue;
        }
        changed = true;
        if (!entries.isEmpty())
            kept << prefix + entries.join(QLatin1Char(';')) + QLatin1Char(';');
    }
    // Without a change the file is not written at all.
    if (changed)
        writeFileAtomically(toPath(listFile), kept.join(QLatin1Char('\n')).toStdString());
}

void XdgFileAssociation::unregisterOpener() {
    removeOurDefault();
    removeFile(desktopEntryFile());
    // Only a link is removed, even one whose target is gone; a real file of this name is not ours.
    if (const QString link = linkFile(); !link.isEmpty() && QFileInfo(link).isSymLink())
        QFile::remove(link);
    for (const QString& icon : iconFiles())
        removeFile(icon);
    // The database is rebuilt only if our package was there, so unregistering a program that was
    // not registered does not need the tool.
    if (QFileInfo::exists(mimePackageFile())) {
        removeFile(mimePackageFile());
        run(QStringLiteral("update-mime-database"), {places_.dataHome + QStringLiteral("/mime")});
    }
}

bool XdgFileAssociation::isRegistered() const {
    // Calls the runner directly instead of run(), so that a tool that is absent or fails means
    // "not registered" and throws nothing. Any program's entry in the output counts, not just
    // ours.
    const ToolRun result = runner_(QStringLiteral("xdg-mime"),
                                   {QStringLiteral("query"), QStringLiteral("default"),
                                    QString::fromLatin1(kMapMimeType)});
    return result.started && result.exitCode == 0 && !result.output.trimmed().isEmpty();
}

} // namespace starloom
