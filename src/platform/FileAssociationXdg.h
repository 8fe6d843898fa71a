// The association in the freedesktop way: a desktop entry, a shared-mime-info
// package and icons under the user's data folder, made the default opener of
// application/x-vgap4-map with xdg-mime.
#pragma once

#include "platform/FileAssociation.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace starloom {

inline constexpr char kMapMimeType[] = "application/x-vgap4-map";
inline constexpr char kDesktopEntryName[] = "starloom.desktop";

struct XdgPlaces {
    QString dataHome;   // XDG_DATA_HOME
    QString configHome; // XDG_CONFIG_HOME, where mimeapps.list lives
    // ~/.local/bin: a link there starts a program whose own path an Exec
    // line can carry only quoted, which Debian's xdg-open cannot start.
    // Empty: no link, the path quoted.
    QString binHome = {};

    // The current user's, as the desktop sees them.
    static XdgPlaces ofUser();
};

struct ToolRun {
    bool started = false;
    int exitCode = -1;
    QString output;
    QString errorText; // stderr, or why it did not start
};

// Runs a program with an argument list, never through a shell.
using ToolRunner = std::function<ToolRun(const QString& program, const QStringList& arguments)>;

class XdgFileAssociation : public FileAssociation {
public:
    // Without a runner the tools run as processes that see `places` as their
    // XDG folders.
    XdgFileAssociation(XdgPlaces places, QString programFile, ToolRunner runner = {});

    void registerOpener() override;
    void unregisterOpener() override;
    bool isRegistered() const override;

    QString desktopEntryFile() const;
    QString mimePackageFile() const;
    QStringList iconFiles() const;
    // The desktop entry with an Exec line that starts `programFile`, or the
    // link to it.
    QString desktopEntry() const;
    // What the Exec line starts: the link when the program's path needs
    // quoting and the link's does not, else the program itself.
    QString launcher() const;
    QString linkFile() const;

private:
    void run(const QString& program, const QStringList& arguments) const;
    void removeOurDefault() const;

    XdgPlaces places_;
    QString programFile_;
    ToolRunner runner_;
};

// `path` as the program of a desktop entry's Exec line, quoted only where it
// holds a character that the Desktop Entry rules reserve. IoError for a path
// that no entry can carry (a control character).
QString execArgument(const QString& path);

} // namespace starloom
