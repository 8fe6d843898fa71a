/*
 * Notices when another program rewrites the document's file, by comparing stamps of its content.
 * setFile records the stamp and starts the watch; a watcher signal starts a short timer, whose end
 * runs check, and check asks and reopens through the main window. A new map clears file, stamp and
 * timer together.
 */
#include "app/MapFileWatch.h"

#include "app/Program.h"
#include "app/uMain.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "util/Files.h"

#include <QFileInfo>

namespace starloom {

namespace {

bool sameFile(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() &&
           QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

QString changedOverwriteQuestion(const QString& file) {
    return MapFileWatch::tr("%1 was changed by another program since it was opened. Overwrite it?")
        .arg(QFileInfo(file).fileName());
}

QString changedReadAgainQuestion(const QString& file) {
    return MapFileWatch::tr("%1 was changed by another program. Read it again?")
        .arg(QFileInfo(file).fileName());
}

MapFileWatch::MapFileWatch(Program& program) : program_(program) {
    settle_.setSingleShot(true);
    // Each signal restarts the wait: writes at 0, 100 and 200 ms lead to one check at about 500
    // ms.
    settle_.setInterval(300);
    connect(&settle_, &QTimer::timeout, this, &MapFileWatch::check);
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        // A file replaced by a rename drops out of the watch.
        watchFile();
        settle_.start();
    });
    // setFile has to come after the NewMap signal of the same opening, or this would wipe the
    // fresh stamp.
    connect(&program_.history, &MapHistory::changed, this, [this](MapChanges changes) {
        if (changes & MapChange::NewMap)
            clear();
    });
}

void MapFileWatch::setFile(const QString& file, std::optional<FileStamp> stamp) {
    clear();
    file_ = file;
    stamp_ = stamp;
    watchFile();
}

void MapFileWatch::clear() {
    if (!watcher.files().isEmpty())
        watcher.removePaths(watcher.files());
    file_.clear();
    stamp_.reset();
    declined_.reset();
    settle_.stop();
}

void MapFileWatch::watchFile() {
    // A file that is missing for a moment while it is being replaced can't be added; check tries
    // again.
    if (stamp_ && !file_.isEmpty() && !watcher.files().contains(file_) && QFileInfo::exists(file_))
        watcher.addPath(file_);
}

bool MapFileWatch::changedOnDisk(const QString& target) const {
    return stamp_ && sameFile(target, file_) && changedSince(toPath(file_), *stamp_);
}

void MapFileWatch::check() {
    watchFile();
    // The timer may fire while the question is open, and asking_ keeps a second question from
    // appearing over it.
    if (asking_ || !stamp_ || program_.map.mapModified || !sameFile(file_, program_.documentFile))
        return;
    FileStamp now;
    try {
        now = stampOf(readWholeFile(toPath(file_)));
    } catch (const std::exception&) {
        return; // gone or unreadable: nothing to read again
    }
    // An empty declined_ equals no stamp. After a No to content A, A stays quiet, but a later
    // content B is asked about.
    if (now == *stamp_ || now == declined_)
        return;
    asking_ = true;
    // A copy, because opening a map can run clear(), which empties file_.
    const QString file = file_;
    const bool again =
        program_.dialogs.askYesNo(program_.main.get(), changedReadAgainQuestion(file));
    asking_ = false;
    if (!again) {
        declined_ = now;
        return;
    }
    // Changes made while the question was open are not thrown away unasked.
    program_.main->openMapFile(file);
}

} // namespace starloom
