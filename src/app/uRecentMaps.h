// "File" > "recent maps": the maps opened or saved last, Ctrl+1 .. Ctrl+8, and
// "clear list". Each opens through the main window's open flow.
#pragma once

#include <QObject>

class QMenu;

namespace starloom {

class Program;
class TMain;

class TRecentMaps : public QObject {
    Q_OBJECT
public:
    TRecentMaps(Program& program, TMain& main);
    ~TRecentMaps() override;

    // Rebuilds the items from the list, leaving out files that are gone.
    void rebuild();

    QMenu* menu;

private:
    void openRecent(const QString& path);

    Program& program_;
    TMain& main_;
};

} // namespace starloom
