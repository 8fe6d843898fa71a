/*
 * Keeps a submenu of recently used map files in the File menu. The list itself belongs to the
 * program; each change of it, and each opening of the menu, builds all entries anew from the files
 * that still exist. A chosen entry is checked once more and then opened through the main window.
 * The list's change callback points into this object, so it is set in the constructor and cleared
 * in the destructor.
 */
#include "app/uRecentMaps.h"

#include "app/Program.h"
#include "app/RecentMaps.h"
#include "app/uMain.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

#include <filesystem>

namespace starloom {

TRecentMaps::TRecentMaps(Program& program, TMain& main)
    : QObject(&main), program_(program), main_(main) {
    menu = new QMenu(tr("recen&t maps"), &main);
    menu->setObjectName(QStringLiteral("recentMaps"));
    // Before the separator above "Exit".
    const QList<QAction*> items = main.fileMenu->actions();
    const auto exit = items.indexOf(main.actExit);
    // The item just above "Exit" is its separator; if "Exit" came first, the menu would go right
    // before it.
    QAction* before = exit > 0 ? items[exit - 1] : main.actExit;
    main.fileMenu->insertMenu(before, menu);
    // A file deleted since the last change is left out when the menu opens.
    connect(menu, &QMenu::aboutToShow, this, &TRecentMaps::rebuild);
    program_.recentMaps.onChanged = [this] { rebuild(); };
    rebuild();
}

TRecentMaps::~TRecentMaps() {
    program_.recentMaps.onChanged = nullptr;
}

void TRecentMaps::rebuild() {
    menu->clear();
    const auto paths = program_.recentMaps.existing(
        [](const std::string& path) {
            // With an error code, a path that cannot be checked counts as absent instead of
            // throwing.
            std::error_code ec;
            return std::filesystem::exists(nativePath(path), ec);
        });
    int number = 0;
    for (const std::string& p : paths) {
        const QString path = fromPath(p);
        ++number;
        // A long path is cut in its middle, where the folders are, not the name.
        QString caption = menu->fontMetrics().elidedText(
            onOneRow(QDir::toNativeSeparators(path)), Qt::ElideMiddle, 520);
        // A single & would become a mnemonic and vanish from the name. Doubled after the cut, so
        // no pair is split.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu->addAction(caption);
        action->setToolTip(onOneRow(QDir::toNativeSeparators(path)));
        // Entry 1 gets Ctrl+1. This holds up to 9; beyond that the sum leaves the digit keys.
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + number)));
        connect(action, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(tr("&clear list"));
    clear->setObjectName(QStringLiteral("clearRecentMaps"));
    connect(clear, &QAction::triggered, this, [this] { program_.recentMaps.clear(); });
    menu->menuAction()->setEnabled(!paths.empty());
}

void TRecentMaps::openRecent(const QString& path) {
    std::error_code ec;
    // The file may have gone while the menu was open.
    if (!std::filesystem::exists(toFsPath(path), ec)) {
        program_.dialogs.message(&main_,
                                 tr("File %1 does not exist..").arg(QDir::toNativeSeparators(path)));
        rebuild();
        return;
    }
    main_.openMapFile(path);
}

} // namespace starloom
