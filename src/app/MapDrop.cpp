/*
 * Filters the main window's drag and drop events, and applies the same test to a drag while it
 * hovers and when it is dropped. An accepted drop queues the opening of the map, which starts once
 * control is back in the event loop.
 */
#include "app/MapDrop.h"

#include "app/uMain.h"
#include "map/MapFile.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace starloom {

MapDrop::MapDrop(TMain& main) : QObject(&main), main_(main) {
    main.setAcceptDrops(true);
    main.installEventFilter(this);
}

QString MapDrop::droppedMap(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile())
        return {};
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    // The kinds the open dialog offers, named as the file system compares.
    const std::string name = toPath(path);
    if (!hasExtension(name, ".map") && !hasExtension(name, ".txt"))
        return {};
    return path;
}

bool MapDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &main_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt derives the enter and move events from QDropEvent, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (droppedMap(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Taken as a string now because the queued call runs when the event and its data may be
        // gone.
        const QString path = droppedMap(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // After the drop has ended: the save question must not hold the
        // dragging program.
        QMetaObject::invokeMethod(
            this, [this, path] { main_.openMapFile(path); }, Qt::QueuedConnection);
        return true;
    }
    // Returning false passes every other event on to the window.
    default:
        return false;
    }
}

} // namespace starloom
