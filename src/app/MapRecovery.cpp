#include "app/MapRecovery.h"

#include "app/Program.h"
#include "app/uMain.h"
#include "map/RecoveryFile.h"
#include "names/uNames.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "util/Errors.h"
#include "util/Files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace starloom {

namespace {

QString lockOf(const QString& mapFile) {
    return mapFile.left(mapFile.size() - 4) + QStringLiteral(".lock");
}

QString mapOf(const QString& lockFile) {
    return lockFile.left(lockFile.size() - 5) + QStringLiteral(".map");
}

std::unique_ptr<QLockFile> lockFor(const QString& mapFile) {
    auto lock = std::make_unique<QLockFile>(lockOf(mapFile));
    // Only a dead owner makes a lock stale, never its age.
    lock->setStaleLockTime(0);
    return lock;
}

void makePrivate(const QString& file) {
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString restoreQuestion(const QString& mapFile, const QDateTime& when) {
    const QString to =
        mapFile.isEmpty() ? MapRecovery::tr("a new map") : QFileInfo(mapFile).fileName();
    return MapRecovery::tr("Restore the unsaved changes to %1 from %2?")
        .arg(to, when.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

MapRecovery::MapRecovery(Program& program, const QString& folder)
    : program_(program), folder_(folder) {
    if (folder_.isEmpty())
        return;
    QDir().mkpath(folder_);
    // The copies hold whole maps: the folder is the owner's alone, also when
    // it was made before with the umask's bits.
    QFile::setPermissions(folder_,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A copy cut off by a crash leaves its temporary file; no later copy
    // has that name, so none would remove it.
    removeStaleTemporaries(toPath(folder_));
    // The time in the name keeps a reused process number from meeting a
    // file of the editor that had it before.
    const QString stem = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                         QString::number(QDateTime::currentMSecsSinceEpoch());
    own_ = QDir(folder_).filePath(stem + QStringLiteral(".map"));
    // The lock syncs to disk: taken once the window has painted, or at the
    // first change, whichever comes first. Until then nothing of this
    // editor is on disk for another to take, nor for a crash to leave.
    if (program_.main)
        program_.main->installEventFilter(this);
    watch();
}

bool MapRecovery::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == program_.main.get()) {
        watched->removeEventFilter(this);
        // After the paint has reached the screen.
        QTimer::singleShot(0, this, [this] { lockOwn(); });
    }
    return false;
}

bool MapRecovery::lockOwn() {
    if (own_.isEmpty())
        return false;
    if (lock_)
        return true;
    auto lock = lockFor(own_);
    if (!lock->tryLock(0)) {
        // No copy without the lock: another editor would take it for a
        // dead one's.
        own_.clear();
        return false;
    }
    lock_ = std::move(lock);
    makePrivate(lockOf(own_));
    return true;
}

void MapRecovery::watch() {
    connect(&program_.history, &MapHistory::changed, this,
            [this](MapChanges changes) { mapChanged(changes); });
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &MapRecovery::tick);
    timer_.start();
    firstCopy_.setSingleShot(true);
    firstCopy_.setTimerType(Qt::PreciseTimer);
    firstCopy_.setInterval(kFirstCopyMs);
    connect(&firstCopy_, &QTimer::timeout, this, &MapRecovery::tick);
}

int MapRecovery::msToNextCopy() const {
    if (own_.isEmpty() || !dirty_ || !program_.map.mapModified)
        return -1;
    return firstCopy_.isActive() ? std::min(firstCopy_.remainingTime(), timer_.remainingTime())
                                 : timer_.remainingTime();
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
    if (changes & (MapChange::Stars | MapChange::Modified | MapChange::NewMap)) {
        if (!lockOwn())
            return;
        dirty_ = true;
        // An edit made just before a crash is not lost for the minute's wait.
        if (!tried_ && !firstCopy_.isActive())
            firstCopy_.start();
    }
}

void MapRecovery::tick() {
    if (own_.isEmpty() || !dirty_ || !program_.map.mapModified || !lockOwn())
        return;
    firstCopy_.stop();
    tried_ = true;
    try {
        writeFileAtomically(toPath(own_),
                            encodeRecovery(program_.map.mapHeader, program_.map.stars,
                                           toPath(program_.documentFile)),
                            FileAccess::Private);
        dirty_ = false;
        failureTold_ = false;
        setUnprotected({});
    } catch (const WriteError& e) {
        copyFailed(e.reason(), e.what());
    } catch (const std::exception& e) {
        copyFailed(e.what(), e.what());
    }
}

void MapRecovery::copyFailed(const std::string& reason, const std::string& error) {
    // Tried again at the next tick; the status bar says it meanwhile.
    const QString warning =
        tr("Unsaved changes are not protected: %1").arg(QString::fromUtf8(reason.c_str()));
    setUnprotected(warning);
    if (failureTold_)
        return;
    failureTold_ = true;
    program_.dialogs.error(program_.main.get(),
                           warning + QStringLiteral("\n\n") + QString::fromUtf8(error.c_str()) +
                               QStringLiteral("\n\n") +
                               tr("The copy that restores them after a crash is tried again "
                                  "every minute; saving the map keeps them now."));
}

void MapRecovery::setUnprotected(const QString& warning) {
    if (warning.isEmpty() && !unprotected_)
        return;
    unprotected_ = !warning.isEmpty();
    program_.main->setProtectionWarning(warning);
}

void MapRecovery::removeOwn() {
    dirty_ = false;
    tried_ = false;
    firstCopy_.stop();
    // Nothing unsaved is left to protect.
    setUnprotected({});
    if (!own_.isEmpty())
        QFile::remove(own_);
}

void MapRecovery::removeLonelyLocks() {
    const QFileInfoList locks =
        QDir(folder_).entryInfoList({QStringLiteral("*.lock")}, QDir::Files);
    for (const QFileInfo& info : locks) {
        const QString lock = info.absoluteFilePath();
        if (QFileInfo::exists(mapOf(lock)))
            continue;
        // A live editor holds its lock before its first copy is written;
        // a dead one's lock is taken, and unlocking removes it.
        QLockFile other(lock);
        other.setStaleLockTime(0);
        if (other.tryLock(0))
            other.unlock();
    }
}

void MapRecovery::offerLeftovers() {
    if (folder_.isEmpty())
        return;
    removeLonelyLocks();
    const QFileInfoList files =
        QDir(folder_).entryInfoList({QStringLiteral("*.map")}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : files) {
        const QString file = info.absoluteFilePath();
        if (file == QFileInfo(own_).absoluteFilePath())
            continue;
        // A running editor holds its lock: its file is not ours to take.
        auto other = lockFor(file);
        if (!other->tryLock(0))
            continue;
        // Another editor may have restored it since the folder was listed.
        if (!QFileInfo::exists(file))
            continue;
        RecoveredMap recovered;
        try {
            const std::string path = toPath(file);
            recovered = decodeRecovery(readWholeFile(path), path);
        } catch (const std::exception& e) {
            program_.dialogs.error(program_.main.get(), fromPath(e.what()));
            QFile::remove(file);
            continue;
        }
        const bool yes = program_.dialogs.askYesNo(
            program_.main.get(),
            restoreQuestion(fromPath(recovered.fileName), QFileInfo(file).lastModified()));
        if (yes) {
            takeOver(file, std::move(other), std::move(recovered));
            return;
        }
        QFile::remove(file);
    }
}

void MapRecovery::takeOver(const QString& file, std::unique_ptr<QLockFile> lock,
                           RecoveredMap recovered) {
    program_.main->adoptMap(std::move(recovered.content), true, fromPath(recovered.fileName));
    program_.names->initFreeNames(false);
    program_.map.resetMapState();
    program_.main->repaintMap();
    // The file already holds what is restored: it stays, under its own lock,
    // until the changes are saved or let go. This editor's fresh lock goes.
    own_ = file;
    lock_ = std::move(lock);
    makePrivate(own_);
    makePrivate(lockOf(own_));
    dirty_ = false;
    tried_ = true; // on disk already
    if (!timer_.isActive())
        watch();
}

} // namespace starloom
