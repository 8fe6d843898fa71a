/*
 * Adds the Help menu to a menu bar and opens what its three commands show. The constructor
 * connects each action to its show method; the guide and the shortcut table are wrapped by one
 * shared helper into dialogs owned by the bar's window, while the about text goes through Dialogs.
 * The guide's dialog is built once and reused, the shortcut dialog is rebuilt on each call from a
 * recursive walk over the menu bar's actions.
 */
#include "app/uHelp.h"

#include "platform/Dialogs.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace starloom {

namespace {

// "&File" as the user reads it; "&&" stays one "&".
QString plainCaption(QString text) {
    // The doubled "&&" is parked as \x01 so that removing the single marks cannot touch it: "Save
    // && &close" becomes "Save & close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

void collectShortcuts(const QList<QAction*>& actions, const QString& path,
                      std::vector<std::pair<QString, QString>>& rows) {
    for (const QAction* a : actions) {
        // A hidden submenu is skipped here with everything below it.
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString caption = path + plainCaption(a->text());
        // An item with a submenu gives no row of its own, only the prefix for its children: "File"
        // is passed down as "File > ".
        if (a->menu()) {
            collectShortcuts(a->menu()->actions(), caption + QStringLiteral(" > "), rows);
            continue;
        }
        QStringList keys;
        for (const QKeySequence& key : a->shortcuts())
            keys << key.toString(QKeySequence::NativeText);
        if (!keys.isEmpty())
            rows.emplace_back(caption, keys.join(QStringLiteral(", ")));
    }
}

QDialog* toolDialog(QWidget* parent, const QString& name, const QString& title, QWidget* content,
                    QSize size) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(content, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // Close has the reject role, so it ends in reject(), which hides the dialog without deleting
    // it; the pointers THelp keeps stay usable.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog->resize(size);
    return dialog;
}

} // namespace

std::vector<std::pair<QString, QString>> menuShortcuts(const QMenuBar& bar) {
    std::vector<std::pair<QString, QString>> rows;
    collectShortcuts(bar.actions(), QString(), rows);
    return rows;
}

QString userGuideMarkdown(const QString& readme) {
    const qsizetype from = readme.indexOf(QStringLiteral("\n## Using the editor"));
    // Without the heading at the start of a line after the first, the whole text is shown rather
    // than nothing.
    if (from < 0)
        return readme;
    const qsizetype to = readme.indexOf(QStringLiteral("\n## For developers"), from + 1);
    // The cut starts at the line break before the heading, which leaves a blank line below the
    // title. With from 100 and to 900 it takes 800 characters; without a closing heading, -1 takes
    // the rest.
    return QStringLiteral("# Starloom\n") + readme.mid(from, to < 0 ? -1 : to - from);
}

// The menu bar is the QObject parent, so this object is deleted along with the bar it refers to.
THelp::THelp(QMenuBar& bar, Dialogs& dialogs) : QObject(&bar), bar_(bar), dialogs_(dialogs) {
    menu = bar.addMenu(tr("&Help"));
    actUserGuide = menu->addAction(tr("&User guide"));
    actUserGuide->setShortcut(QKeySequence(Qt::Key_F1));
    actShortcuts = menu->addAction(tr("&Keyboard shortcuts"));
    menu->addSeparator();
    actAboutStarloom = menu->addAction(tr("&About Starloom"));
    connect(actUserGuide, &QAction::triggered, this, &THelp::showUserGuide);
    connect(actShortcuts, &QAction::triggered, this, &THelp::showShortcuts);
    connect(actAboutStarloom, &QAction::triggered, this, &THelp::showAbout);
}

void THelp::showUserGuide() {
    if (!userGuide) {
        // Made without a parent; the layout in toolDialog hands it to the dialog.
        auto* text = new QTextBrowser;
        text->setObjectName(QStringLiteral("guideText"));
        text->setOpenExternalLinks(true);
        QFile file(QStringLiteral(":/help/README.md"));
        file.open(QIODevice::ReadOnly);
        text->setMarkdown(userGuideMarkdown(QString::fromUtf8(file.readAll())));
        userGuide = toolDialog(bar_.window(), QStringLiteral("UserGuide"),
                               tr("Starloom user guide"), text, QSize(760, 640));
    }
    userGuide->show();
    userGuide->raise();
    userGuide->activateWindow();
}

void THelp::showShortcuts() {
    // Read afresh each time: the menus may have changed since.
    const auto rows = menuShortcuts(bar_);
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 2);
    table->setObjectName(QStringLiteral("shortcutTable"));
    table->setHorizontalHeaderLabels({tr("command"), tr("keys")});
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(rows[static_cast<std::size_t>(row)].first));
        table->setItem(row, 1, new QTableWidgetItem(rows[static_cast<std::size_t>(row)].second));
    }
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The previous dialog goes with its table, or each call would leave another one under the main
    // window. On the first call the pointer is null and delete does nothing.
    delete shortcuts;
    shortcuts = toolDialog(bar_.window(), QStringLiteral("KeyboardShortcuts"),
                           tr("Keyboard shortcuts"), table, QSize(520, 560));
    shortcuts->show();
    shortcuts->raise();
}

void THelp::showAbout() {
    // QT_VERSION_STR is fixed when compiling, qVersion() is asked of the library loaded at run
    // time, so the two can differ.
    dialogs_.message(
        bar_.window(),
        tr("Starloom %1\nA map editor for VGA Planets 4.\n\nStarloom is free software under "
           "the MIT licence, copyright the Starloom authors (the file LICENSE).\nBuilt with Qt %2 "
           "(running on Qt %3), used under the GNU LGPL version 3.")
            .arg(QStringLiteral(STARLOOM_VERSION), QStringLiteral(QT_VERSION_STR),
                 QString::fromLatin1(qVersion())));
}

} // namespace starloom
