// The open map's file on disk. Two editors on one file: a save asks before it
// replaces what another program wrote there since this editor read or wrote
// it, and a change on disk while nothing is unsaved is offered to be read
// again.
#pragma once

#include "util/FileStamp.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace starloom {

class Program;

class MapFileWatch : public QObject {
    Q_OBJECT
public:
    explicit MapFileWatch(Program& program);

    // The document's file as it was just read or written. Without a stamp
    // (a restored map) nothing is known of it, and nothing is asked.
    void setFile(const QString& file, std::optional<FileStamp> stamp);
    void clear();
    // True when `target` is the document's file and another program changed
    // it since.
    bool changedOnDisk(const QString& target) const;
    // The file changed on disk (after the watcher settled): with no unsaved
    // changes, asks whether to read it again, once for each new content.
    void check();

    QFileSystemWatcher watcher;

private:
    void watchFile();

    Program& program_;
    QString file_;
    std::optional<FileStamp> stamp_;
    std::optional<FileStamp> declined_;
    // A writer's several writes end in one question.
    QTimer settle_;
    bool asking_ = false;
};

// "galaxy.map was changed by another program since it was opened. Overwrite it?"
QString changedOverwriteQuestion(const QString& file);
QString changedReadAgainQuestion(const QString& file);

} // namespace starloom
