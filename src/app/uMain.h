// The main window: the map chart, the status bar, the menu, and the open,
// save and close flows.
#pragma once

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QMenu;

namespace starloom {

class Program;
class StarMap;

class TMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain(Program& program);
    ~TMain() override;

    // Replaces the map by the file; false when the file could not be read,
    // and then nothing has changed.
    bool loadMap(const QString& fileName);
    // Asks for the header and a file and writes the map; true once written.
    bool saveMap();
    void OpenMapFileClick();

    // Every change of the map or the view ends here.
    void repaintMap();
    void setTitleFromHeader();
    // Enables "copy selection" and "delete Selection" exactly when the
    // selection is not empty.
    void updateSelectionCommands();
    QString statusText(int panel) const;
    void setStatusText(int panel, const QString& text);

    QWidget* MapPanel;
    QWidget* Map;
    QWidget* StatusBar;
    std::array<QLabel*, 4> statusPanels{};

    QMenu* fileMenu;
    QAction* actNew;
    QAction* actOpen;
    QAction* actSave;
    QAction* actPrint;
    QAction* actExit;
    QAction* actCopySelection = nullptr;
    QAction* actDeleteSelection = nullptr;

signals:
    // The main window closed for good: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildMenu();
    void updateStatusBar();
    void showReadError(const std::exception& error, bool binary);

    Program& program_;
    StarMap& map_;
};

} // namespace starloom
