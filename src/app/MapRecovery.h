// Unsaved changes survive a crash: while the map is modified, it is written
// to a recovery file of this editor in the per-user data folder a few seconds
// after the first change, then at most once a minute after a change; a
// normal end, a save or discarded changes remove it. A copy that cannot be
// written is said in red in the status bar, and once in a message, until one
// is written again. At start, files left by editors that have ended are offered back; a
// restored one becomes this editor's own file, so that it stays on disk.
// The folder and the files are private to their owner.
#pragma once

#include "map/MapEdit.h"
#include "map/RecoveryFile.h"

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace starloom {

class Program;

// "Restore the unsaved changes to galaxy.map from 2026-12-24 08:59?", or "to a
// new map" when the changes had no file.
QString restoreQuestion(const QString& mapFile, const QDateTime& when);

class MapRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 60 * 1000;
    static constexpr int kFirstCopyMs = 5 * 1000;

    // `folder` empty: nothing is written or offered.
    MapRecovery(Program& program, const QString& folder);
    ~MapRecovery() override;

    // Asks for each file left by an editor that has ended, newest first,
    // whether to restore it; the first Yes opens it as a modified map and
    // keeps the file as this editor's own. A declined file is removed.
    void offerLeftovers();
    // The minute's tick: writes when the map changed since the last write
    // and is still unsaved.
    void tick();
    QString ownFile() const { return own_; }
    // How long until a copy is written, -1 when none is due.
    int msToNextCopy() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // This editor's lock, taken when not yet held; false when it cannot be.
    bool lockOwn();
    void mapChanged(MapChanges changes);
    // Follows the map's changes and writes them once a minute.
    void watch();
    void removeOwn();
    void removeLonelyLocks();
    void takeOver(const QString& file, std::unique_ptr<QLockFile> lock, RecoveredMap recovered);
    // The status bar's warning, and the one message until a copy succeeds.
    void copyFailed(const std::string& reason, const std::string& error);
    void setUnprotected(const QString& warning);

    Program& program_;
    QString folder_;
    QString own_;
    // Held from the first paint or change to the end: another editor leaves
    // our file alone.
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
    // The first copy after the map became modified, sooner than the minute.
    QTimer firstCopy_;
    bool dirty_ = false;
    // A copy was tried since the map was last saved or unmodified.
    bool tried_ = false;
    // Said once since the last copy that was written.
    bool failureTold_ = false;
    bool unprotected_ = false;
};

} // namespace starloom
