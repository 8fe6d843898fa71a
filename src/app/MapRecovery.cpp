#include "app/MapRecovery.h"

#include "app/Program.h"
#include "app/uMain.h"
#include "map/RecoveryFile.h"
#include "names/uNames.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "util/Files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace starloom {

namespace {

QString lockOf(const QString& mapFile) {
    return mapFile.left(mapFile.size() - 4) + QStringLiteral(".lock");
}

} // namespace

MapRecovery::MapRecovery(Program& program, const QString& folder)
    : program_(program), folder_(folder) {
    if (folder_.isEmpty())
        return;
    QDir().mkpath(folder_);
    // The time in the name keeps a reused process number from meeting a
    // file of the editor that had it before.
    const QString stem = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                         QString::number(QDateTime::currentMSecsSinceEpoch());
    own_ = QDir(folder_).filePath(stem + QStringLiteral(".map"));
    lock_ = std::make_unique<QLockFile>(lockOf(own_));
    // Only a dead owner makes a lock stale, never its age.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        own_.clear();
        return;
    }
    connect(&program_.history, &MapHistory::changed, this,
            [this](MapChanges changes) { mapChanged(changes); });
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &MapRecovery::tick);
    timer_.start();
}

MapRecovery::~MapRecovery() {
    // A normal end: the changes were saved or the user let them go.
    removeOwn();
}

void MapRecovery::mapChanged(MapChanges changes) {
    if (changes & MapChange::NewMap)
        program_.documentFile.clear();
    if (!program_.map.mapModified) {
        removeOwn();
        return;
    }
    if (changes & (MapChange::Stars | MapChange::Modified | MapChange::NewMap))
        dirty_ = true;
}

void MapRecovery::tick() {
    if (own_.isEmpty() || !dirty_ || !program_.map.mapModified)
        return;
    try {
        writeFileAtomically(toPath(own_), encodeRecovery(program_.map.mapHeader, program_.map.stars,
                                                         toPath(program_.documentFile)));
        dirty_ = false;
    } catch (const std::exception&) {
        // Tried again at the next tick; a message every minute would not help.
    }
}

void MapRecovery::removeOwn() {
    dirty_ = false;
    if (!own_.isEmpty())
        QFile::remove(own_);
}

void MapRecovery::offerLeftovers() {
    if (folder_.isEmpty())
        return;
    const QFileInfoList files =
        QDir(folder_).entryInfoList({QStringLiteral("*.map")}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : files) {
        const QString file = info.absoluteFilePath();
        if (file == QFileInfo(own_).absoluteFilePath())
            continue;
        // A running editor holds its lock: its file is not ours to take.
        QLockFile other(lockOf(file));
        other.setStaleLockTime(0);
        if (!other.tryLock(0))
            continue;
        const QString when = info.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        const bool yes = program_.dialogs.askYesNo(program_.main.get(),
                                                   QStringLiteral("Restore the unsaved map from ") +
                                                       when + QStringLiteral("?"));
        const bool restored = yes && restore(file);
        QFile::remove(file);
        if (restored)
            return;
    }
}

bool MapRecovery::restore(const QString& file) {
    RecoveredMap recovered;
    try {
        const std::string path = toPath(file);
        recovered = decodeRecovery(readWholeFile(path), path);
    } catch (const std::exception& e) {
        program_.dialogs.error(program_.main.get(), fromPath(e.what()));
        return false;
    }
    program_.main->adoptMap(std::move(recovered.content), true, fromPath(recovered.fileName));
    program_.names->initFreeNames(false);
    program_.map.resetMapState();
    program_.main->repaintMap();
    return true;
}

} // namespace starloom
