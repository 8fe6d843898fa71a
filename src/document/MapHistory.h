// The one history of the map's edits, and the one way changes travel: after
// an edit, an undo, a redo, an open or a new map, `changed` says what changed,
// and every window refreshes itself from it.
#pragma once

#include "map/MapEdit.h"

#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include <memory>

class QAction;

namespace starloom {

class StarMap;

class MapHistory : public QObject {
    Q_OBJECT
public:
    explicit MapHistory(StarMap& map, QObject* parent = nullptr);
    ~MapHistory() override;

    // Records an edit that is already applied as one step ("Undo " + text)
    // and tells what changed. A null edit records nothing.
    void push(const QString& text, std::unique_ptr<MapEdit> edit);
    // A new document (open, new, generate): an empty history, saved or not.
    void reset(bool modified);
    // The map was saved: this state is the unmodified one.
    void markSaved();
    // A change that is no step of the history (the view, a selection by mouse).
    void notify(MapChanges changes);
    // The last step's stars changed after it was recorded (stars placed while
    // they waited): the map counts as modified even if that step was saved.
    void amended();
    // While locked (stars wait for replacement), Undo and Redo are disabled.
    void setLocked(bool locked);
    bool locked() const { return locked_; }

    bool canUndo() const { return !locked_ && stack_.canUndo(); }
    bool canRedo() const { return !locked_ && stack_.canRedo(); }
    void undo();
    void redo();
    QUndoStack& stack() { return stack_; }

    // The Edit menu's items, named after the step they take back or again.
    QAction* createUndoAction(QObject* parent);
    QAction* createRedoAction(QObject* parent);

signals:
    void changed(starloom::MapChanges changes);
    void lockedChanged(bool locked);

private:
    void syncModified();
    void updateActions();

    StarMap& map_;
    QUndoStack stack_;
    bool locked_ = false;
    // The menu owns them and may go first.
    QPointer<QAction> undoAction_;
    QPointer<QAction> redoAction_;
};

} // namespace starloom
