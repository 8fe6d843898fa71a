// The Help menu: the user guide (the README's user sections), the table of
// keyboard shortcuts read from the menus themselves, and the about box.
#pragma once

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

class QAction;
class QDialog;
class QMenu;
class QMenuBar;

namespace starloom {

class Dialogs;

// Caption path ("File > Open..") and keys of every menu item with a shortcut,
// in menu order.
std::vector<std::pair<QString, QString>> menuShortcuts(const QMenuBar& bar);
// The user sections of the README: from "Using the editor" up to the
// developers' notes.
QString userGuideMarkdown(const QString& readme);

class THelp : public QObject {
    Q_OBJECT
public:
    THelp(QMenuBar& bar, Dialogs& dialogs);

    QMenu* menu;
    QAction* actUserGuide;
    QAction* actShortcuts;
    QAction* actAboutStarloom;

    void showUserGuide();
    void showShortcuts();
    void showAbout();

    QDialog* userGuide = nullptr;
    QDialog* shortcuts = nullptr;

private:
    QMenuBar& bar_;
    Dialogs& dialogs_;
};

} // namespace starloom
