// The PostScript export dialog: a saved map of the map folder previewed, a
// region picked, and the map printed through Map2Ps and GhostView.
#pragma once

#include "export/Map2PsJob.h"
#include "platform/FileViewer.h"
#include "platform/ProcessRunner.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace starloom {

class Dialogs;
class WindowHost;
struct TPath;

// The program Map2Ps is on this platform, in its folder.
QString map2PsFileName();

class TMap2Ps : public QDialog {
    Q_OBJECT
public:
    TMap2Ps(WindowHost& host, Dialogs& dialogs, TPath& paths);

    void FormShow();
    void lbMapsClick();
    // Reads the map; on failure the reader's message and an empty preview.
    bool loadPreview(const QString& path);
    void mapPaint(QPainter& painter, int W, int H);
    void mapMouseDown(Qt::MouseButton button, int x, int y);
    void bbNoSelClick();
    // Runs Map2Ps and offers to print or show its file. False when the grid
    // field was refused and nothing ran: the dialog stays open on it.
    bool bbCreatePSClick();
    void printWithGhostView(const QString& epsName);

    // Map2Ps as the settings name it, or our own beside the program when the
    // settings name no folder.
    QString map2PsProgram() const;

    // Our own map2ps; tests point it elsewhere.
    QString ownMap2Ps;
    ProcessRunner* processes;
    // Shows the PostScript where no GhostView is set; tests script it.
    FileViewer* viewer;

    RegionSelection selection;
    Preview preview;

    QListWidget* lbMaps;
    QWidget* map;
    QComboBox* cbTextSize;
    QComboBox* cbPaperSize;
    QLineEdit* inGrid;
    QCheckBox* cbLegend;
    QPushButton* bbNoSel;
    QPushButton* BitBtn1;
    QPushButton* bbCreatePS;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // Runs the program and waits; false (after saying why) when it failed.
    bool runAndWait(const QString& program, const QStringList& arguments, const QString& waitText);
    QString mapDir() const;

    Dialogs& dialogs_;
    TPath& paths_;
    ProcessRunner ownRunner_;
    DesktopFileViewer ownViewer_;
};

} // namespace starloom
