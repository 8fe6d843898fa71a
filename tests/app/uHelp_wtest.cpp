/*
 * Starts the whole program and checks what a user finds in its menus and tool windows: mnemonics,
 * shortcuts, the shortcut table, the guide and about texts, select all, the window check marks,
 * Escape and the undo list. The tests share a fixture, and start() or startWithStars() has to run
 * before main() or program is used. They trigger the real actions and then read the widgets, the
 * map or the recorded dialogs. The first test restarts the program for each language, walking the
 * menus with eachMenu() and mnemonic().
 */
#include "document/MapHistory.h"
#include "app/uHelp.h"
#include "app/uHistory.h"
#include "chart/uMiniMap.h"
#include "planets/uPlanetView.h"
#include "planets/uListOfStars.h"
#include "planets/uSelStar.h"
#include "stamps/uStamp.h"
#include "settings/Language.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>
#include <QUndoView>

#include <map>
#include <set>

using namespace starloom;
using starloom::test::ProgramTest;

namespace {

// The mnemonic letter of a caption ("Save &as.." gives 'a'), or 0.
QChar mnemonic(const QString& text) {
    // The loop ends one character early so that text[i + 1] exists. A caption that is empty or
    // ends in a lone & therefore gives the null character.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            // Two ampersands stand for a literal one, so both are skipped: "a && &b" gives 'b',
            // not '&'.
            ++i;
            continue;
        }
        // Lower case, because Alt+F and Alt+f are the same key: "&File" and "&fit" have to count
        // as a clash.
        return text[i + 1].toLower();
    }
    return QChar();
}

// Every menu's items, with the path of the menu for messages.
void eachMenu(const QString& path, const QList<QAction*>& actions,
              const std::function<void(const QString&, const QList<QAction*>&)>& visit) {
    // A menu is visited before its submenus, and the path grows on the way down, as in "menu bar >
    // &View > &grid".
    visit(path, actions);
    for (QAction* a : actions)
        if (a->menu())
            eachMenu(path + " > " + a->text(), a->menu()->actions(), visit);
}

class HelpTest : public ProgramTest {
protected:
    // Opens a real map file with the stars in a row, 100 apart: star 4 lies at 1400, 2000. The x
    // is 16 bits wide, so at most 646 stars fit. A failed ASSERT here leaves this helper but not
    // the test that called it.
    void startWithStars(int count) {
        start();
        std::vector<TStars> stars(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < stars.size(); ++i) {
            stars[i].x = static_cast<std::uint16_t>(1000 + 100 * i);
            stars[i].y = 2000;
            stars[i].starType = 1;
            stars[i].name = "Star" + std::to_string(i);
        }
        writeMapFile(dir.file("stars.map"), "Stars", stars);
        ASSERT_TRUE(main().loadMap(qpath(dir.file("stars.map"))));
    }
};

} // namespace

// Mnemonics need to differ only within one menu, so each visit gets a fresh map. Shortcuts work
// across the window, so one map holds them all.
TEST_F(HelpTest, EveryMenuItemHasAMnemonicOfItsOwnAndNoTwoActionsShareAKey) {
    for (const QString language : {"en", "de"}) {
    QTranslator translator;
    installLanguage(*QCoreApplication::instance(), translator, language);
    // The translator is in place before the program starts again, so the captions are made with
    // it.
    program.reset();
    start();
    // Without this check a missing translation would let the second pass test the English captions
    // again.
    if (language == "de") {
        EXPECT_EQ(main().fileMenu->title(), "&Datei");
    }
    // Seven grid sizes share six characters; the last goes without.
    const std::set<QString> without{"100 ly", "100 Lj"};
    eachMenu("menu bar", main().menuBar()->actions(),
             [&](const QString& path, const QList<QAction*>& actions) {
                 std::map<QChar, QString> taken;
                 for (const QAction* a : actions) {
                     if (a->isSeparator() || !a->isVisible() || a->text().isEmpty())
                         continue;
                     const QChar key = mnemonic(a->text());
                     if (key.isNull()) {
                         EXPECT_TRUE(without.count(a->text())) << (path + ": " + a->text()).toStdString();
                         continue;
                     }
                     // On a clash emplace() keeps the first entry, so `at` names the item that
                     // already holds the letter.
                     const auto [at, fresh] = taken.emplace(key, a->text());
                     EXPECT_TRUE(fresh) << (path + ": " + a->text() + " and " + at->second)
                                               .toStdString();
                 }
             });

    // Every action below the window is searched, hidden ones too, and all the keys of each rather
    // than its first.
    std::map<QString, QString> keys;
    for (const QAction* a : main().findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts()) {
            const auto [at, fresh] = keys.emplace(key.toString(), a->text());
            EXPECT_TRUE(fresh) << (key.toString() + ": " + a->text() + " and " + at->second)
                                      .toStdString();
        }
    // The program ends before its translator is removed, since the translator is local to this
    // pass and the next language starts from a clean state.
    program.reset();
    QCoreApplication::removeTranslator(&translator);
    }
}

TEST_F(HelpTest, StandardKeysReachTheirItems) {
    start();
    // An action may hold several keys, as actExit does here with two, so the check asks for
    // membership and not for equality.
    const std::vector<std::pair<QKeySequence, QAction*>> cases{
        {QKeySequence(Qt::CTRL | Qt::Key_O), main().actOpen},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), main().actSaveAs},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), main().actExit},
        {QKeySequence(Qt::CTRL | Qt::Key_W), main().actExit},
        {QKeySequence(Qt::CTRL | Qt::Key_A), main().actSelectAll},
        {QKeySequence(Qt::Key_F1), main().help->actUserGuide},
        // Standard keys that were already the program's keep their meaning.
        {QKeySequence(Qt::CTRL | Qt::Key_N), main().actShowNames},
        {QKeySequence(Qt::CTRL | Qt::Key_C), main().actCopySelection},
    };
    for (const auto& [key, action] : cases)
        EXPECT_TRUE(action->shortcuts().contains(key)) << key.toString().toStdString();
}

TEST_F(HelpTest, ShortcutTableIsReadFromTheMenus) {
    start();
    main().help->showShortcuts();
    auto* table = main().help->shortcuts->findChild<QTableWidget*>("shortcutTable");
    ASSERT_NE(table, nullptr);
    std::map<QString, QString> rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows[table->item(r, 0)->text()] = table->item(r, 1)->text();
    // A missing path makes operator[] insert an empty text, so the comparison fails with a message
    // and nothing is dereferenced.
    EXPECT_EQ(rows["File > Open.."], QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText));
    EXPECT_EQ(rows["File > Exit"], "Ctrl+Q, Ctrl+W");
    EXPECT_EQ(rows["View > map > Names"], "Ctrl+N");
    EXPECT_EQ(rows["Help > User guide"], "F1");
    EXPECT_EQ(rows.count("Edit > stamp .."), 0u); // no key, no row
    EXPECT_EQ(static_cast<std::size_t>(table->rowCount()), menuShortcuts(*main().menuBar()).size());
}

TEST_F(HelpTest, UserGuideShowsTheReadmesUserSections) {
    start();
    main().help->actUserGuide->trigger();
    auto* text = main().help->userGuide->findChild<QTextBrowser*>("guideText");
    ASSERT_NE(text, nullptr);
    const QString shown = text->toPlainText();
    EXPECT_TRUE(shown.contains("Using the editor"));
    EXPECT_TRUE(shown.contains("The map chart"));
    EXPECT_FALSE(shown.contains("For developers"));
    EXPECT_FALSE(shown.contains("Set up on a fresh Debian"));

    // On a small text the rule is plain: the title is replaced, the sections before and after the
    // user's are dropped, and no newline is left at the end.
    EXPECT_EQ(userGuideMarkdown("# A\n## Set up\nx\n## Using the editor\nyes\n## For developers\nno"),
              "# Starloom\n\n## Using the editor\nyes");
}

TEST_F(HelpTest, AboutNamesTheVersionAndQt) {
    start();
    main().help->actAboutStarloom->trigger();
    // lastText() needs a recorded dialog, so the test stops here if none was shown.
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.lastText().contains(STARLOOM_VERSION));
    EXPECT_TRUE(dialogs.lastText().contains(QT_VERSION_STR));
    EXPECT_TRUE(dialogs.lastText().contains("LGPL"));
    EXPECT_TRUE(dialogs.lastText().contains("MIT licence"));
}

TEST_F(HelpTest, SelectAllIsOneSelectionChangeAndNoStep) {
    startWithStars(5);
    int told = 0;
    // Connected after the map is loaded, so the signals of loading are not counted. Selecting the
    // five stars one at a time would give 5 instead of 1.
    QObject::connect(&program->history, &MapHistory::changed, [&told](MapChanges c) {
        if (c & MapChange::Selection)
            ++told;
    });
    main().actSelectAll->trigger();
    EXPECT_EQ(map().selection(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(program->history.canUndo());
    EXPECT_FALSE(map().mapModified);
    EXPECT_TRUE(main().actCopySelection->isEnabled());
}

TEST_F(HelpTest, WindowChecksFollowTheToolWindows) {
    start();
    const std::vector<std::pair<QAction*, QWidget*>> cases{
        // planet view, minimap, stamp palette, list of stars
        {main().actShowPlanetView, program->planetView.get()},
        {main().actShowMinimap, program->miniMap.get()},
        {main().actShowStampPalette, program->stamp.get()},
        {main().actShowListOfStars, program->listOfStars.get()},
    };
    // The check mark has to follow the window whichever side acts: the action opens it, the window
    // closes itself, code shows it again, and the action closes it.
    for (const auto& [action, window] : cases) {
        EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
        action->trigger();
        EXPECT_TRUE(window->isVisible()) << action->text().toStdString();
        window->close();
        EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
        window->show();
        EXPECT_TRUE(action->isChecked()) << action->text().toStdString();
        action->trigger();
        EXPECT_FALSE(window->isVisible()) << action->text().toStdString();
    }
}

TEST_F(HelpTest, EscapeClosesTheStarChooserAndTheMinimap) {
    start();
    for (QWidget* window : {static_cast<QWidget*>(program->miniMap.get()),
                            static_cast<QWidget*>(program->selStar.get())}) {
        window->show();
        QApplication::setActiveWindow(window);
        // The key is sent once the window is active; if that never happens the test stops instead
        // of blaming Escape.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
}

TEST_F(HelpTest, ClickingAStepOfTheHistoryGoesThere) {
    startWithStars(3);
    main().actTurnX->trigger();
    main().actRerollTemps->trigger();
    main().actHistory->trigger();
    QUndoView* view = main().history->view;
    ASSERT_EQ(view->model()->rowCount(), 3); // the opened map and two steps
    const auto before = map().stars;
    // Row n of the view stands for stack index n, so choosing row 0 undoes both steps and row 2
    // redoes them.
    view->setCurrentIndex(view->model()->index(0, 0));
    EXPECT_EQ(program->history.stack().index(), 0);
    EXPECT_FALSE(map().mapModified);
    view->setCurrentIndex(view->model()->index(2, 0));
    EXPECT_TRUE(map().mapModified);
    EXPECT_EQ(map().stars.size(), before.size());
    // While the history is locked the list must not take clicks, as each click would undo or redo
    // steps.
    program->history.setLocked(true);
    EXPECT_FALSE(view->isEnabled());
    program->history.setLocked(false);
    EXPECT_TRUE(view->isEnabled());
}
