// Dropping one map file on the main window opens it through the open flow;
// anything else dropped there is refused.
#pragma once

#include <QObject>
#include <QString>

class QMimeData;

namespace starloom {

class TMain;

class MapDrop : public QObject {
    Q_OBJECT
public:
    explicit MapDrop(TMain& main);

    // The map file a drop carries, or an empty text when it is not exactly
    // one local *.map or *.txt file.
    static QString droppedMap(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMain& main_;
};

} // namespace starloom
