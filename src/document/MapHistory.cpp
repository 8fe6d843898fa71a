/*
 * Keeps the undo stack of the map and tells the windows of changes. A finished edit is pushed as a
 * command that skips its first redo; later undos and redos apply the edit and then send its
 * changes. The stack's clean mark is the source for mapModified, which syncModified copies into
 * the map, and updateActions keeps the menu entries in step.
 */
#include "document/MapHistory.h"

#include "map/StarMap.h"

#include <QAction>

namespace starloom {

namespace {

// One step of the stack: the edit was applied before the push, so the push's
// own redo does nothing.
class EditCommand : public QUndoCommand {
public:
    EditCommand(StarMap& map, MapHistory& history, const QString& text,
                std::unique_ptr<MapEdit> edit)
        : QUndoCommand(text), map_(map), history_(history), edit_(std::move(edit)) {}

    void undo() override {
        edit_->undo(map_);
        history_.notify(edit_->changes());
    }
    void redo() override {
        // QUndoStack::push calls redo() at once, and applying the edit again would change the map
        // twice. Only that first call is skipped.
        if (applied_) {
            applied_ = false;
            return;
        }
        // The map is changed before the notice, so listeners read the new state.
        edit_->redo(map_);
        history_.notify(edit_->changes());
    }

private:
    StarMap& map_;
    MapHistory& history_;
    std::unique_ptr<MapEdit> edit_;
    bool applied_ = true;
};

} // namespace

MapHistory::MapHistory(StarMap& map, QObject* parent) : QObject(parent), map_(map) {
    // A limit of 0 means that no step is ever dropped.
    stack_.setUndoLimit(0);
    connect(&stack_, &QUndoStack::cleanChanged, this, [this] { syncModified(); });
    connect(&stack_, &QUndoStack::indexChanged, this, [this] { updateActions(); });
}

MapHistory::~MapHistory() {
    // The stack tells of its own clearing; nobody listens any more.
    stack_.disconnect(this);
}

void MapHistory::push(const QString& text, std::unique_ptr<MapEdit> edit) {
    if (!edit)
        return;
    // Read before the edit is moved into the command. The skipped redo sends no notice, so push
    // sends it below.
    const MapChanges changes = edit->changes();
    stack_.push(new EditCommand(map_, *this, text, std::move(edit)));
    syncModified();
    notify(changes);
}

void MapHistory::reset(bool modified) {
    stack_.clear();
    // An emptied stack counts as clean, so a map that starts out modified needs its clean mark
    // taken away after the clear.
    if (modified)
        stack_.resetClean();
    else
        stack_.setClean();
    syncModified();
    updateActions();
    notify(MapChange::NewMap | MapChange::Stars | MapChange::Selection | MapChange::CurrentStar |
           MapChange::Extent | MapChange::View);
}

void MapHistory::markSaved() {
    stack_.setClean();
    syncModified();
}

void MapHistory::notify(MapChanges changes) {
    emit changed(changes);
}

void MapHistory::amended() {
    // For a change without a step of its own: once the mark is gone, undo and redo cannot make the
    // map count as saved again until markSaved or reset sets it.
    if (stack_.isClean())
        stack_.resetClean();
    syncModified();
}

void MapHistory::setLocked(bool locked) {
    locked_ = locked;
    updateActions();
    emit lockedChanged(locked);
}

void MapHistory::undo() {
    if (canUndo())
        stack_.undo();
}

void MapHistory::redo() {
    if (canRedo())
        stack_.redo();
}

void MapHistory::syncModified() {
    const bool modified = !stack_.isClean();
    // Runs both from cleanChanged and directly, so this test keeps one change of state from being
    // announced twice.
    if (map_.mapModified == modified)
        return;
    map_.mapModified = modified;
    notify(MapChange::Modified);
}

QAction* MapHistory::createUndoAction(QObject* parent) {
    // Only the action made last is kept up to date; its text and state are filled in at once by
    // updateActions.
    undoAction_ = new QAction(parent);
    connect(undoAction_, &QAction::triggered, this, [this] { undo(); });
    updateActions();
    return undoAction_;
}

QAction* MapHistory::createRedoAction(QObject* parent) {
    redoAction_ = new QAction(parent);
    connect(redoAction_, &QAction::triggered, this, [this] { redo(); });
    updateActions();
    return redoAction_;
}

void MapHistory::updateActions() {
    auto name = [](const QString& verb, const QString& step) {
        // A step called "move star" gives "&Undo move star"; with nothing to undo the bare verb
        // stays.
        return step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
    };
    if (undoAction_) {
        undoAction_->setText(name(tr("&Undo"), stack_.undoText()));
        undoAction_->setEnabled(canUndo());
    }
    if (redoAction_) {
        redoAction_->setText(name(tr("&Redo"), stack_.redoText()));
        redoAction_->setEnabled(canRedo());
    }
}

} // namespace starloom
