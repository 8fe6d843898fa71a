/*
 * Shows the undo stack of the document's history in a small tool window; the view works on the
 * very stack the history uses, so no copy has to be kept in step.
 */
#include "app/uHistory.h"

#include "document/MapHistory.h"

#include <QUndoView>
#include <QVBoxLayout>

namespace starloom {

THistory::THistory(MapHistory& history, QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("History"));
    setWindowTitle(tr("history"));
    view = new QUndoView(&history.stack(), this);
    view->setObjectName(QStringLiteral("historyView"));
    // Names the row before the first step; clicking it undoes everything.
    view->setEmptyLabel(tr("opened map"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(view);
    // While stars wait for replacement the history stays where it is.
    connect(&history, &MapHistory::lockedChanged, view,
            [this](bool locked) { view->setEnabled(!locked); });
    // The signal reports later changes; a window made while the history is locked needs the
    // present state too.
    view->setEnabled(!history.locked());
    resize(260, 320);
}

} // namespace starloom
