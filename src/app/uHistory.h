// Edit > "history ..": the steps of the one history; clicking a step undoes
// or redoes up to it.
#pragma once

#include <QWidget>

class QUndoView;

namespace starloom {

class MapHistory;

class THistory : public QWidget {
    Q_OBJECT
public:
    THistory(MapHistory& history, QWidget* parent);

    QUndoView* view;
};

} // namespace starloom
