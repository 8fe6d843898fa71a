// The main window: the map chart, the status bar, the menu, and the open,
// save and close flows.
#pragma once

#include "app/Lazy.h"
#include "chart/ChartLayout.h"
#include "document/WindowHost.h"
#include "map/MapEdit.h"
#include "map/MapFile.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTimer;

namespace starloom {

class MapChart;
class Program;
class StarMap;
class THelp;
class THistory;

class TMain : public QMainWindow, public WindowHost {
    Q_OBJECT
public:
    explicit TMain(Program& program);
    ~TMain() override;

    // Replaces the map by the file; false when the file could not be read,
    // and then nothing has changed.
    bool loadMap(const QString& fileName);
    // For tests, the user's Cancel of an open once that many bytes are read.
    std::uint64_t openStopsAt = UINT64_MAX;
    // Makes the content the document, with a fresh history, as a read does.
    // `read`: what the file held as it was read, when it was.
    void adoptMap(MapContent content, bool modified, const QString& documentFile,
                  std::optional<FileStamp> read = std::nullopt);
    // Asks for the header and a file and writes the map; true once written.
    bool saveMap();
    // With unsaved changes, asks whether to save them, and saves on Yes.
    // False when the user chose Cancel or the save did not happen: the caller
    // then stops, with the map untouched.
    bool askToSaveChanges() override;
    void OpenMapFileClick();
    // Opens the file as "Open.." does once a file was chosen (recent maps, a
    // drop).
    void openMapFile(const QString& fileName);
    // "File" > "New": the wizard, then the title whatever its result.
    void NewClick();
    // "Edit" > "Names" > "names..".
    void NamesClick();
    // "Edit" > "options".
    void OptionsClick();

    // Every change of the map or the view ends here.
    void repaintMap();
    void setTitleFromHeader();
    // Enables "copy selection" and "delete Selection" exactly when the
    // selection is not empty.
    void updateSelectionCommands();
    QString statusText(int panel) const;
    void setStatusText(int panel, const QString& text);
    // A note beside the panels, such as what a placement left out; it goes
    // after a few seconds.
    void showStatusMessage(const QString& text) override;
    // In red in the status bar while it is not empty: unsaved changes that
    // no recovery copy holds. It takes the place of the view's two panels.
    void setProtectionWarning(const QString& text);
    QWidget* hostWidget() override { return this; }
    ChartTools& chartTools() override;
    QAction* addMenuCommand(const QString& menu, const QString& caption,
                            std::function<void()> run) override;
    QLabel* statusMessage = nullptr;
    QLabel* protectionWarning = nullptr;

    QWidget* MapPanel;
    MapChart* Map;
    QWidget* StatusBar;
    std::array<QLabel*, 4> statusPanels{};
    QLabel* reachPanel = nullptr; // the reach view's counts, while it is on
    // Beside the four: the zoom, and the number of selected stars while
    // there are any.
    QLabel* zoomPanel = nullptr;
    // How many of the labels in view are shown, while names or IDs are on.
    QLabel* namesPanel = nullptr;

    QMenu* fileMenu;
    QAction* actNew;
    QAction* actOpen;
    QAction* actSave;
    QAction* actSaveAs;
    QAction* actPrint;
    QAction* actExportImage;
    QAction* actPrintMap;
    QAction* actExit;
    QAction* actCopySelection = nullptr;
    QAction* actDeleteSelection = nullptr;
    QAction* actSelectAll = nullptr;
    QAction* actHistory = nullptr;
    // View > "windows": shows and hides the tool windows, checked while shown.
    QAction* actShowPlanetView = nullptr;
    QAction* actShowMinimap = nullptr;
    QAction* actShowStampPalette = nullptr;
    QAction* actShowListOfStars = nullptr;
    THelp* help = nullptr;
    // Made when first shown.
    Lazy<THistory> history;
    // View > "windows": the action shows and hides the window, which
    // `window` makes at its first use.
    void toggleWindow(QAction& action, std::function<QWidget&()> window);
    // Once the window is made: the action's check follows it.
    void watchWindow(QAction& action, QWidget& window);
    void selectAllClick();
    // The View menu's checks and the chart's options, as a last run left them.
    void setViewOptions(const ChartOptions& options);
    // The rest of the menu; an item whose command is not there yet stays
    // disabled.
    QAction* actStamp;
    QAction* actNamesDialog;
    QAction* actRerollNames;
    QAction* actTurnX;
    QAction* actTurnY;
    QAction* actTurnBoth;
    QAction* actResize;
    QAction* actRerollTemps;
    QAction* actSymmetry;
    QAction* actCheckMap;
    QAction* actPlayerStarts;
    QAction* actOptions;
    QAction* actShowNames;
    QAction* actShowIds;
    QAction* actNamesThatFit;
    QAction* actShowTemperatures;
    QAction* actShowGrid;
    std::array<QAction*, 8> actGridSize{}; // "Auto", "10000 ly" .. "100 ly"
    QAction* actSnapOrigin;
    QAction* actSnapCenter;
    QAction* actSnapSelection;
    QAction* actMinimap;
    QAction* actListOfStars;
    QAction* actStats;
    QAction* actReach;
    QAction* actRefreshMapSize;
    QAction* actFitMap; // zoom 1 on the refreshed extent's centre
    QAction* actAbout;
    QAction* actUndo;
    QAction* actRedo;

    // The Edit and Selection commands that change stars.
    void turnAroundClick(MirrorAxis axis);
    void rerollTempsClick();
    void rerollNamesClick();
    void deleteSelectionClick();
    // "symmetry ..": asks for the number of players, then makes the map
    // symmetric for them in one step.
    void symmetryClick();
    // "reach ..": the range of a ship, and whether to draw its links.
    void reachClick();

signals:
    // The main window closed for good: the program ends.
    void closed();
    // "reach .." was answered with this range.
    void reachRangeChosen(int range);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int symmetryPlayers_ = 2; // the last number of players asked for
    int reachRange_ = 50;     // the last range asked for
    QTimer* statusMessageTimer_ = nullptr;
    void FormCreate();
    void buildMenu();
    void connectEditCommands(QMenu* edit);
    void mapChanged(MapChanges changes);
    void connectChart();
    // The View menu's checks to the chart.
    void chartOptionsFromMenu();
    void updateStatusBar();
    // Panels 1 and 2 give way to the note and the warning, panel 2 also to
    // the reach view's counts.
    void placeStatusPanels();
    void showReadError(const std::exception& error, bool binary);
    // After a read: the free names, the map state and the chart.
    void finishOpen();

    Program& program_;
    StarMap& map_;
};

} // namespace starloom
