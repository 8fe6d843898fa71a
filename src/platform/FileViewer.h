// Opening a file with the program the desktop keeps for its type, such as
// the system's viewer for PostScript; tests put a scripted one in its place.
#pragma once

#include <QString>
#include <QStringList>

namespace starloom {

class FileViewer {
public:
    virtual ~FileViewer() = default;
    // True when the desktop names a program for the file's type (where it
    // cannot tell beforehand: true, and `open` says).
    virtual bool canOpen(const QString& file) = 0;
    // False when no program could be started for the file.
    virtual bool open(const QString& file) = 0;
};

// QDesktopServices; on XDG desktops asked first through xdg-mime, since the
// opener it starts tells nobody when it finds no program.
class DesktopFileViewer : public FileViewer {
public:
    bool canOpen(const QString& file) override;
    bool open(const QString& file) override;
};

class ScriptedFileViewer : public FileViewer {
public:
    bool hasViewer = true;
    bool opens = true;
    QStringList opened;

    bool canOpen(const QString&) override { return hasViewer; }
    bool open(const QString& file) override {
        opened << file;
        return opens;
    }
};

} // namespace starloom
