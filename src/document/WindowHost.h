// What a tool window needs of the window that holds the chart, and no more:
// a parent, the status bar's note, the chart's tools, a place in the menu and
// the save question.
#pragma once

#include <functional>

class QAction;
class QString;
class QWidget;

namespace starloom {

class ChartTools;

class WindowHost {
public:
    virtual ~WindowHost() = default;

    // The parent of tool windows and dialogs, and where they open beside.
    virtual QWidget* hostWidget() = 0;
    // A note beside the status panels that goes after a few seconds.
    virtual void showStatusMessage(const QString& text) = 0;
    // The chart's tools: a window adds its own, activates it while its button
    // is down and gives it up again.
    virtual ChartTools& chartTools() = 0;
    // A window's own command at the end of the menu bar's menu with this
    // caption ("&View"); a caption not there yet makes a menu before "&Help".
    virtual QAction* addMenuCommand(const QString& menu, const QString& caption,
                                    std::function<void()> run) = 0;
    // With unsaved changes, asks whether to save them and saves on Yes;
    // false when the user chose Cancel.
    virtual bool askToSaveChanges() = 0;
};

} // namespace starloom
