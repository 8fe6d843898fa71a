// The "check map" window: what players would trip on in the map, as a table
// of kind, star and message. A double click shows the finding's star; "mend"
// makes the plain mend of the chosen finding as one step; "check again"
// looks at the map as it is now.
#pragma once

#include "tools/MapCheck.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace starloom {

class Dialogs;
class WindowHost;
struct Document;

class TCheckMap : public QWidget {
    Q_OBJECT
public:
    TCheckMap(Document& document, WindowHost& host, Dialogs& dialogs);

    // Before each showing: the findings of the map as it is now.
    void FormShow();
    void bbCheckClick();
    void bbMendClick();
    void lvFindingsDblClick(int row);
    const std::vector<Finding>& findings() const { return findings_; }

    // The texts of a finding's row, in the user's language.
    static QString kindText(FindingKind kind);
    static QString messageText(const Finding& finding, const StarMap& map);

    QSpinBox* inRange;
    QSpinBox* inMinDistance;
    QPushButton* bbCheck;
    QTableWidget* lvFindings;
    QLabel* lSummary;
    QPushButton* bbMend;
    QPushButton* bbClose;

private:
    void fillTable();
    void selectionMoved();
    const Finding* chosen() const;

    Document& document_;
    Dialogs& dialogs_;
    std::vector<Finding> findings_;
    // The map changed after the check: the table may be out of date.
    bool stale_ = false;
};

} // namespace starloom
