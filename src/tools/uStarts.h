// The "player starts" window: chooses fair home stars for N players, shows
// them over the chart with their territories, and lists what each home has
// near with the spread across homes. A home can be replaced by hand by the
// star shown in the planet view; the table goes to the clipboard or a CSV
// file that --render --starts draws.
#pragma once

#include "platform/WorkerThread.h"
#include "tools/Starts.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace starloom {

class Dialogs;
class WindowHost;
struct Document;

class TplayerStarts : public QDialog {
    Q_OBJECT
public:
    // `showHomes` puts the homes over the chart (none: takes them away).
    TplayerStarts(Document& document, WindowHost& host, Dialogs& dialogs,
                  std::function<void(std::vector<std::int32_t>)> showHomes);

    QSpinBox* inPlayers;
    QSpinBox* inRange;
    QLineEdit* inApart;
    QLineEdit* inSeed;
    QPushButton* bbChoose;
    QLabel* lResult;
    QTableWidget* tbHomes;
    QPushButton* bbReplace;
    QPushButton* bbCopy;
    QPushButton* bbSave;

    void bbChooseClick();
    // The selected row's home becomes the current star.
    void bbReplaceClick();
    void bbCopyClick();
    void bbSaveClick();
    void tbHomesClick(int row);

    const std::optional<StartsResult>& result() const { return result_; }
    // The table as the clipboard gets it.
    QString tableText() const;
    // While the homes are being chosen.
    bool choosing() const { return worker_.running(); }
    // Closed or left with Esc: the overlay goes with the window.
    void reject() override;

signals:
    // A choice ended, with homes or a message.
    void chosen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showResult(StartsResult result);
    void clear(const QString& note);
    void mapChanged(unsigned changes);

    Document& document_;
    WindowHost& host_;
    Dialogs& dialogs_;
    std::function<void(std::vector<std::int32_t>)> showHomes_;
    std::optional<StartsResult> result_;
    WorkerThread worker_;
    // Counts the changes of stars, so that a choice made meanwhile is dropped.
    unsigned generation_ = 0;
};

} // namespace starloom
