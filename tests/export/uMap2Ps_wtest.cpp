#include "export/uMap2Ps.h"
#include "map/MapFile.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <utility>

using namespace starloom;
using namespace starloom::test;

namespace {

#ifdef _WIN32
constexpr char kExe[] = ".exe";
#else
constexpr char kExe[] = "";
#endif

// What a stand-in does after it wrote its arguments.
struct Act {
    // The tests fill these fields by position: {"", 0, 30} is a silent program that sleeps 30
    // seconds and then ends with code 0. A new field therefore belongs at the end. The text goes
    // into a single-quoted shell string, so it must hold no single quote.
    const char* standardError = "";
    int exitCode = 0;
    int sleepSeconds = 0;
    bool runnable = true;
};

const QString kQuestion =
    QStringLiteral("PostScript of %1.map has been created. Print now using GhostView?");

class Map2PsDialogTest : public ProgramTest {
protected:
    std::string maps;  // the map folder, with a blank in its name
    std::string tools; // the stand-ins for Map2Ps and GhostView

    void SetUp() override {
        // This has to come first, because the lines below already use the program and the
        // temporary folder. Clearing the record afterwards keeps anything shown during the start
        // out of the tests' counts.
        start();
        dialogs.shown.clear();
        // The trailing slash matters: tests append bare file names to this string, and the
        // dialog's expected arguments are built the same way.
        maps = dir.file("my maps") + "/";
        tools = dir.file("the tools") + "/";
        std::filesystem::create_directories(maps);
        std::filesystem::create_directories(tools);
        program->paths.mapDir = maps;
        program->paths.map2PsDir = tools;
        // GhostView is set by its full file name, Map2Ps only by its folder. Neither program
        // exists until a test calls standIn.
        program->paths.gvPath = tools + "gv" + kExe;
        writeMapFile(maps + "my galaxy.map", "Galaxy",
                     {star(1000, 1000, 1, "A"), star(2000, 1500, 5, "B"), star(1500, 3000, 9, "C")});
        writeMapFile(maps + "Alpha.map", "Alpha", {});
        // The file begins like a map but ends too soon, so it is listed and fails only when it is
        // read. The text file below must not be listed at all.
        dir.write("my maps/broken.map", "VGA Planets 4 Map File short");
        dir.write("my maps/notes.txt", "not a map");
    }

    TMap2Ps& dlg() { return *program->map2Ps; }

    // A stand-in program: records its arguments, one a line, then acts.
    std::string standIn(const std::string& name, const Act& act = {}) {
        const std::string path = tools + name + kExe;
#ifdef _WIN32
        // copy_file refuses to overwrite, and a test may install the same name several times with
        // different acts, so the old program goes first.
        std::filesystem::remove(path);
        if (!act.runnable) {
            dir.write("the tools/" + name + kExe, "not a program");
            return path;
        }
        std::filesystem::copy_file(STARLOOM_STANDIN, path);
        std::string steps;
        if (*act.standardError)
            steps += "stderr " + std::string(act.standardError) + "\n";
        if (act.sleepSeconds > 0)
            steps += "sleep " + std::to_string(act.sleepSeconds) + "\n";
        steps += "exit " + std::to_string(act.exitCode) + "\n";
        dir.write("the tools/" + name + kExe + ".do", steps);
#else
        // The script empties its .argv file first, so a record holds the last run only. Quoting
        // "$@" and printing each argument on its own line keeps blanks intact: -a4 and a path
        // ending in "my galaxy" give two lines, not three.
        std::string script = "#!/bin/sh\n: > \"$0.argv\"\nfor a in \"$@\"; do printf '%s\\n' "
                             "\"$a\" >> \"$0.argv\"; done\n";
        // A program that cannot be started needs no steps; the missing execute permission set
        // below is what makes the start fail.
        if (act.runnable) {
            if (*act.standardError)
                script += "echo '" + std::string(act.standardError) + "' >&2\n";
            if (act.sleepSeconds > 0)
                script += "sleep " + std::to_string(act.sleepSeconds) + "\n";
            script += "exit " + std::to_string(act.exitCode) + "\n";
        }
        dir.write("the tools/" + name, script);
        // This call replaces the permissions as a whole, so a file left executable by an earlier
        // standIn of the same name loses that right when runnable is false.
        std::filesystem::permissions(path, act.runnable ? std::filesystem::perms::owner_all
                                                        : std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write);
#endif
        return path;
    }
    // Gives the arguments of the last recorded run, in order. The record ends with a line break,
    // which split turns into one empty last entry: "-a4\n-p7\n" gives three parts and two
    // arguments. Just that one entry is dropped, so an argument that is really empty would
    // survive.
    static QStringList argv(const std::string& program) {
        const std::string text = TempDir::read(program + ".argv");
        QStringList lines = QString::fromLocal8Bit(text).split('\n');
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Selects a row by its full text, as a user would, and so triggers the dialog's reading of
    // that map. FormShow must have filled the list before. A failed ASSERT leaves only this
    // helper, not the calling test, which carries on with the old selection.
    void choose(const QString& entry) {
        const auto items = dlg().lbMaps->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << entry.toStdString();
        dlg().lbMaps->setCurrentItem(items.first());
    }
    QString q(const std::string& path) const { return QString::fromLocal8Bit(path); }
};

} // namespace

TEST_F(Map2PsDialogTest, ShowingListsTheMapsAndResets) {
    EXPECT_EQ(dlg().windowTitle(), "Creating PostScript using Map2Ps");
    EXPECT_EQ(dlg().map->size(), QSize(303, 303));
    EXPECT_EQ(dlg().map->toolTip(), "right-click to change selection type");
    EXPECT_EQ(dlg().cbTextSize->currentText(), "7");
    EXPECT_EQ(dlg().cbTextSize->count(), 9);
    EXPECT_EQ(dlg().cbPaperSize->currentText(), "4");
    EXPECT_EQ(dlg().cbPaperSize->count(), 7);
    EXPECT_EQ(dlg().inGrid->text(), "250");
    EXPECT_EQ(dlg().inGrid->toolTip(), "leave blank for no grid");
    EXPECT_EQ(dlg().cbLegend->text(), "Greek char legend");
    EXPECT_FALSE(dlg().cbLegend->isChecked());
    EXPECT_EQ(dlg().bbNoSel->text(), "no selection");
    EXPECT_EQ(dlg().BitBtn1->text(), "Cancel");
    EXPECT_EQ(dlg().bbCreatePS->text(), "Create PostScript");

    // Layout, cell and text size are moved away from their initial values first; otherwise the
    // checks below could not tell a reset from a value that never changed.
    dlg().selection.nextLayout();
    dlg().selection.selectedCell = 8;
    dlg().cbTextSize->setEditText("5");
    dlg().FormShow();
    QStringList entries;
    for (int i = 0; i < dlg().lbMaps->count(); ++i)
        entries << dlg().lbMaps->item(i)->text();
    // Entries carry no extension, notes.txt is left out, and the broken map is present because
    // listing does not judge the contents.
    EXPECT_EQ(entries, (QStringList{"Alpha", "broken", "my galaxy"}));
    EXPECT_TRUE(dlg().lbMaps->selectedItems().isEmpty());
    EXPECT_EQ(dlg().selection.selectionKind, 'q');
    EXPECT_EQ(dlg().selection.quarterMode, 1);
    EXPECT_EQ(dlg().selection.selectedCell, 0);
    EXPECT_EQ(dlg().cbTextSize->currentText(), "5"); // kept between showings
    // No map, nothing to print: Map2Ps would get the folder alone.
    EXPECT_FALSE(dlg().bbCreatePS->isEnabled());
    choose("my galaxy");
    EXPECT_TRUE(dlg().bbCreatePS->isEnabled());
}

TEST_F(Map2PsDialogTest, ThePreviewReadsTheFileWithTheCheckedReader) {
    dlg().FormShow();
    choose("my galaxy");
    // The test lays the preview out itself, at the size of the map widget, so the count does not
    // depend on a paint having happened. The file's three stars must all be visible.
    dlg().preview.layoutPreview(303, 303);
    EXPECT_EQ(dlg().preview.previewVisible.size(), 3u);
    EXPECT_TRUE(dialogs.shown.empty());

    choose("broken");
    ASSERT_EQ(dialogs.kinds(), QStringList{"message"});
    EXPECT_TRUE(dialogs.lastText().contains("broken.map")) << dialogs.lastText().toStdString();
    // The three stars of the map chosen before must be gone too, not left standing beside the
    // error message.
    EXPECT_TRUE(dlg().preview.previewStars.empty());

    dialogs.shown.clear();
    choose("Alpha"); // no stars
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(dlg().preview.previewStars.empty());
    // A map without stars is no error, and its picture must hold no white pixel. ASSERT stops at
    // the first one found instead of reporting up to 303 x 303 failures.
    const QImage empty = dlg().map->grab().toImage();
    for (int y = 0; y < 303; ++y)
        for (int x = 0; x < 303; ++x)
            ASSERT_NE(empty.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;

    // The dialog has to be visible first, since hiding a hidden widget does nothing in Qt. Hiding
    // it must drop the stars that were loaded.
    dlg().show();
    choose("my galaxy");
    dlg().hide();
    EXPECT_TRUE(dlg().preview.previewStars.empty());
}

#ifndef _WIN32
// A name with a line break shows on one row, the break visible, and choosing
// it reads that very file.
TEST_F(Map2PsDialogTest, ANameWithALineBreakShowsOnOneRow) {
    writeMapFile(maps + "two\nlines.map", "Two", {star(1000, 1000, 1, "A")});
    dlg().FormShow();
    QStringList entries;
    for (int i = 0; i < dlg().lbMaps->count(); ++i)
        entries << dlg().lbMaps->item(i)->text();
    EXPECT_TRUE(entries.contains(QString("two") + QChar(0x23CE) + "lines"))
        << entries.join("|").toStdString();
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.contains('\n'));
    choose(QString("two") + QChar(0x23CE) + "lines");
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.lastText().toStdString();
    dlg().preview.layoutPreview(303, 303);
    // One star proves that the right file was read, as the fixture's maps hold three stars or
    // none.
    EXPECT_EQ(dlg().preview.previewVisible.size(), 1u);
}
#endif

#ifndef _WIN32
// A map whose name is no UTF-8 is listed with its odd bytes visible and shown
// in the preview; Map2Ps, which would get another name, is not started.
TEST_F(Map2PsDialogTest, ANameThatIsNoUtf8IsListedAndPreviewed) {
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the b of "bytes" would become part of \xfe.
    writeMapFile(maps + "bad\xff\xfe" "bytes.map", "Odd", {star(1000, 1000, 1, "A")});
    dlg().FormShow();
    // Each byte that is not valid text appears as a backslash, an x and two hex digits, and the
    // row is found under that spelling.
    choose("bad\\xFF\\xFEbytes");
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.lastText().toStdString();
    dlg().preview.layoutPreview(303, 303);
    EXPECT_EQ(dlg().preview.previewVisible.size(), 1u);
    EXPECT_FALSE(dlg().bbCreatePSClick());
    EXPECT_EQ(dialogs.lastText(), "Map2Ps cannot be given the name bad\\xFF\\xFEbytes, which is "
                                  "not UTF-8 text: rename the file to print it");
}
#endif

TEST_F(Map2PsDialogTest, MouseOnThePreview) {
    dlg().FormShow();
    choose("my galaxy");
    // Five right clicks go once round the layouts and end at the first. The cell is set to 3
    // before each click to show that every change of layout drops the selection.
    for (int i = 0; i < 5; ++i) {
        dlg().selection.selectedCell = 3;
        QTest::mouseClick(dlg().map, Qt::RightButton, {}, QPoint(100, 100));
        EXPECT_EQ(dlg().selection.selectedCell, 0);
    }
    EXPECT_EQ(dlg().selection.selectionKind, 'q');
    EXPECT_EQ(dlg().selection.quarterMode, 1);
    // Cells are numbered as on a number pad, with 7 above 1 on the left and 3 at the lower right,
    // where this click lands. The middle button below must change nothing.
    QTest::mouseClick(dlg().map, Qt::LeftButton, {}, QPoint(250, 250));
    EXPECT_EQ(dlg().selection.selectedCell, 3);
    QTest::mouseClick(dlg().map, Qt::MiddleButton, {}, QPoint(10, 10));
    EXPECT_EQ(dlg().selection.selectedCell, 3);

    // The chosen cell is hatched red, the others only outlined.
    const QImage image = dlg().map->grab().toImage();
    // Counts the pure red pixels in a rectangle. QRect's bottom and right are the last row and
    // column inside it, hence <=: QRect(160, 160, 130, 130) covers 160 to 289 both ways.
    const auto reds = [&image](QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y) == QColor(Qt::red);
        return n;
    };
    // Hatching colours only part of the 16900 pixels, so a lower bound is checked. The second
    // rectangle stays clear of the outlines, where an unselected cell must show no red.
    EXPECT_GT(reds(QRect(160, 160, 130, 130)), 1000);
    EXPECT_EQ(reds(QRect(10, 10, 130, 130)), 0);
    EXPECT_GT(reds(QRect(0, 140, 140, 20)), 100); // the outline between 7 and 1

    dlg().bbNoSel->click();
    EXPECT_EQ(dlg().selection.selectedCell, 0);
}

TEST_F(Map2PsDialogTest, ArgumentsReachMap2PsUnchanged) {
    const std::string map2ps = standIn("map2ps");
    dir.write("my maps/my galaxy.eps", "");
    dir.write("my maps/my galaxy5.eps", "");
    dir.write("my maps/my galaxy7.eps", "");
    struct Case {
        const char* what;
        // Runs after the defaults are restored and the map is chosen, so each case states only
        // what differs from them.
        std::function<void(TMap2Ps&)> set;
        QStringList expected;
    };
    // The map is passed as folder and name without extension, and stays one argument despite the
    // blanks in both.
    const QString map = q(maps) + "my galaxy";
    // The expected order is fixed: paper size, then the region as -q or -n if there is one, text
    // size, legend, grid, and the map last. An empty grid field leaves -g out altogether.
    const Case cases[] = {
        {"initial", [](TMap2Ps&) {}, {"-a4", "-p7", "-g250", map}},
        {"empty grid", [](TMap2Ps& d) { d.inGrid->clear(); }, {"-a4", "-p7", map}},
        {"smallest grid, blanks around", [](TMap2Ps& d) { d.inGrid->setText(" 20 "); },
         {"-a4", "-p7", "-g20", map}},
        {"largest grid", [](TMap2Ps& d) { d.inGrid->setText("500"); }, {"-a4", "-p7", "-g500", map}},
        {"legend, sizes",
         [](TMap2Ps& d) {
             d.cbLegend->setChecked(true);
             d.cbPaperSize->setEditText("3");
             d.cbTextSize->setEditText("9");
         },
         {"-a3", "-p9", "-l", "-g250", map}},
        {"quarter", [](TMap2Ps& d) { d.selection.selectedCell = 7; },
         {"-a4", "-q7", "-p7", "-g250", map}},
        {"centre",
         [](TMap2Ps& d) {
             for (int i = 0; i < 3; ++i)
                 d.selection.nextLayout();
             // Point 151 of 303 is the middle of the preview. After three steps that is cell 5 of
             // a quarter layout, giving -q5; after the four steps of the next case it is the
             // middle ninth, giving -n5.
             d.selection.pick(151, 151, 303, 303);
         },
         {"-a4", "-q5", "-p7", "-g250", map}},
        {"ninth",
         [](TMap2Ps& d) {
             for (int i = 0; i < 4; ++i)
                 d.selection.nextLayout();
             d.selection.pick(151, 151, 303, 303);
         },
         {"-a4", "-n5", "-p7", "-g250", map}},
    };
    for (const Case& c : cases) {
        // FormShow resets the selection but keeps the text size, so the fields are set by hand
        // here to stop one case from leaking into the next.
        dlg().FormShow();
        dlg().inGrid->setText("250");
        dlg().cbLegend->setChecked(false);
        dlg().cbPaperSize->setEditText("4");
        dlg().cbTextSize->setEditText("7");
        choose("my galaxy");
        c.set(dlg());
        dialogs.shown.clear();
        dialogs.answers = {false};
        dlg().bbCreatePS->click();
        EXPECT_EQ(argv(map2ps), c.expected) << c.what;
        EXPECT_EQ(dialogs.kinds(), QStringList{"question"}) << c.what;
        EXPECT_EQ(dialogs.lastText(), kQuestion.arg("my galaxy")) << c.what;
        EXPECT_FALSE(dlg().isVisible());
    }
}

TEST_F(Map2PsDialogTest, AGridOutsideTheLabelsRangeIsRefused) {
    const std::string map2ps = standIn("map2ps");
    dir.write("my maps/my galaxy.eps", "");
    QStringList labels;
    for (const QLabel* label : dlg().findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Gridsize (20-500)")) << labels.join(", ").toStdString();
    // 19 and 501 miss the range by one; its ends 20 and 500 are accepted in the test of the
    // arguments. Blanks around a number are allowed there, but "2 50" has one inside and is
    // refused. The last entry holds characters that a shell would act on.
    for (const QString typed : {"10", "19", "501", "0", "-250", "abc", "2 50", "1\" 2 $(x)"}) {
        SCOPED_TRACE(typed.toStdString());
        // With the old record gone, a file found after the click could only come from a run in
        // this round.
        std::filesystem::remove(map2ps + ".argv");
        dlg().FormShow();
        // The dialog is really shown because the checks below ask whether it stayed visible and
        // which field has the focus.
        dlg().show();
        choose("my galaxy");
        dlg().inGrid->setText(typed);
        dialogs.shown.clear();
        dlg().bbCreatePS->click();
        EXPECT_EQ(dialogs.kinds(), QStringList{"message"});
        EXPECT_EQ(dialogs.lastText(), typed + " is not a valid grid size (20 - 500)");
        EXPECT_FALSE(std::filesystem::exists(map2ps + ".argv")) << "map2ps did not run";
        // Still open on the field, for its correction.
        EXPECT_TRUE(dlg().isVisible());
        EXPECT_EQ(dlg().focusWidget(), dlg().inGrid);
        dlg().hide();
    }
}

TEST_F(Map2PsDialogTest, WithoutGhostViewTheSystemsViewerIsOffered) {
    standIn("map2ps");
    dir.write("my maps/my galaxy.eps", "");
    program->paths.gvPath = "";
    const QString eps = QDir::toNativeSeparators(q(maps) + "my galaxy.eps");
    const QString written = "PostScript of my galaxy.map has been written to " + eps + ".";
    const QString offer = "PostScript of my galaxy.map has been created. Open it with the "
                          "system's viewer for PostScript?";
    const struct {
        const char* what;
        bool hasViewer;
        bool yes;
        // Whether the scripted viewer reports success. It is separate from opened, which says
        // whether the viewer was asked: a viewer that fails has still been given the file.
        bool opens;
        QStringList kinds;
        QString last;
        bool opened;
    } cases[] = {
        {"viewer, Yes", true, true, true, {"question"}, offer, true},
        {"viewer, No", true, false, true, {"question"}, offer, false},
        {"viewer that fails", true, true, false, {"question", "message"},
         "No viewer for PostScript could be started. " + written, true},
        {"no viewer", false, true, true, {"message"}, written, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedFileViewer viewer;
        viewer.hasViewer = c.hasViewer;
        viewer.opens = c.opens;
        // The dialog's own viewer is kept and put back at the end of the round. The scripted one
        // is a local of the loop body, so the dialog would otherwise hold a dangling pointer. An
        // ASSERT placed directly in this loop would skip that step.
        FileViewer* const desktop = std::exchange(dlg().viewer, &viewer);
        dlg().FormShow();
        choose("my galaxy");
        dialogs.shown.clear();
        dialogs.answers = {c.yes};
        dlg().bbCreatePSClick();
        EXPECT_EQ(dialogs.kinds(), c.kinds);
        EXPECT_EQ(dialogs.lastText(), c.last);
        EXPECT_EQ(viewer.opened, c.opened ? QStringList{q(maps) + "my galaxy.eps"} : QStringList{});
        for (const auto& shown : dialogs.shown)
            EXPECT_FALSE(shown.text.contains("GhostView")) << shown.text.toStdString();
        dlg().viewer = desktop;
    }
}

TEST_F(Map2PsDialogTest, GhostViewPrintsTheRegionsFile) {
    standIn("map2ps");
    const std::string gv = standIn("gv");
    // One file serves both rounds: the name takes only the cell number, not the kind of region, so
    // -q5 and -n5 both lead to "my galaxy5.eps".
    dir.write("my maps/my galaxy5.eps", "");
    for (const int rightClicks : {3, 4}) { // q4 and n: -q5 and -n5
        dlg().FormShow();
        choose("my galaxy");
        for (int i = 0; i < rightClicks; ++i)
            dlg().selection.nextLayout();
        dlg().selection.pick(151, 151, 303, 303);
        dialogs.shown.clear();
        dialogs.answers = {true};
        dlg().bbCreatePSClick();
        EXPECT_EQ(dialogs.kinds(), QStringList{"question"});
        EXPECT_EQ(argv(gv), (QStringList{"-p", q(maps) + "my galaxy5.eps"}));
    }
}

TEST_F(Map2PsDialogTest, MissingProgramsAreNamed) {
    dlg().FormShow();
    choose("my galaxy");
    // The folder is changed after the map was chosen, which shows that the path is looked up at
    // the moment of printing.
    program->paths.map2PsDir = dir.file("nowhere") + "/";
    dlg().bbCreatePSClick();
    EXPECT_EQ(dialogs.kinds(), QStringList{"message"});
    EXPECT_EQ(dialogs.lastText(),
              QDir::toNativeSeparators(q(dir.file("nowhere")) + "/map2ps" + kExe) +
                  " was not found. Check the path in options..");

    dialogs.shown.clear();
    program->paths.gvPath = "";
    // Called directly, as the missing Map2Ps would otherwise stop the run before GhostView's turn.
    dlg().printWithGhostView("my galaxy");
    EXPECT_EQ(dialogs.kinds(), QStringList{"message"});
    // With no path set the message says so instead of naming nothing.
    EXPECT_EQ(dialogs.lastText(), "No GhostView program is set. Set its path in options..");

    // No folder set: our own map2ps beside the program.
    dialogs.shown.clear();
    program->paths.map2PsDir = "";
    // An empty folder makes map2PsProgram fall back to this path. Pointing it at a file that does
    // not exist lets the message show which program was looked for.
    dlg().ownMap2Ps = q(dir.file("missing/map2ps"));
    EXPECT_EQ(dlg().map2PsProgram(), dlg().ownMap2Ps);
    dlg().bbCreatePSClick();
    EXPECT_EQ(dialogs.lastText(),
              QDir::toNativeSeparators(dlg().ownMap2Ps) + " was not found. Check the path in options..");
}

TEST_F(Map2PsDialogTest, FailuresAreReportedAndNoQuestionAsked) {
    struct Case {
        const char* what;
        Act act;
        QString says;
    };
    // The second case ends with code 0 and still counts as a failure, because no .eps file was put
    // in the folder. Only the first writes to standard error, and that text must reach the user.
    const Case cases[] = {
        {"exit code", {"map2ps: -gx: no grid", 3}, "ended with exit code 3."},
        {"no eps", {}, "did not write " + QDir::toNativeSeparators(q(maps) + "my galaxy.eps")},
        {"not a program", {"", 0, 0, false}, "could not be started"},
    };
    for (const Case& c : cases) {
        // The same file is replaced in each round; the last one turns a program that could run
        // into one that cannot.
        const std::string map2ps = standIn("map2ps", c.act);
        dlg().FormShow();
        choose("my galaxy");
        dialogs.shown.clear();
        dlg().bbCreatePSClick();
        // ASSERT, because the checks below read the text of the last dialog and need one to be
        // there.
        ASSERT_EQ(dialogs.kinds(), QStringList{"error"}) << c.what;
        EXPECT_TRUE(dialogs.lastText().startsWith(QDir::toNativeSeparators(q(map2ps))))
            << dialogs.lastText().toStdString();
        EXPECT_TRUE(dialogs.lastText().contains(c.says)) << dialogs.lastText().toStdString();
        if (c.act.exitCode == 3) {
            EXPECT_TRUE(dialogs.lastText().contains("map2ps: -gx: no grid"));
        }
    }
}

TEST_F(Map2PsDialogTest, CancelEndsTheProgram) {
    standIn("map2ps", {"", 0, 30});
    dlg().FormShow();
    choose("my galaxy");
    dialogs.shown.clear();
    bool sawWait = false;
    // The timer is set before the click, since bbCreatePSClick returns only when the run is over.
    // It fires once, inside that wait, so the progress dialog has to be visible after 300
    // milliseconds. The captured locals outlive the wait.
    QTimer::singleShot(300, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* wait = qobject_cast<QProgressDialog*>(w); wait && wait->isVisible()) {
                sawWait = wait->labelText() == "Creating PostScript ..";
                if (auto* cancel = wait->findChild<QPushButton*>())
                    cancel->click();
            }
    });
    QElapsedTimer clock;
    clock.start();
    dlg().bbCreatePSClick();
    EXPECT_TRUE(sawWait);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Map2PsDialogTest, OurOwnMap2PsWorksOutOfTheBox) {
    program->paths.map2PsDir = "";
    dlg().ownMap2Ps = QStringLiteral(STARLOOM_MAP2PS);
    dlg().FormShow();
    choose("my galaxy");
    // Set after FormShow, which would put the cell back to 0. No .eps file is prepared here, so
    // the one checked at the end must have been written by the real program, with the 9 in its
    // name.
    dlg().selection.selectedCell = 9;
    dialogs.answers = {false};
    dlg().bbCreatePSClick();
    EXPECT_EQ(dialogs.kinds(), QStringList{"question"}) << dialogs.lastText().toStdString();
    EXPECT_TRUE(std::filesystem::exists(maps + "my galaxy9.eps"));
}

TEST_F(Map2PsDialogTest, CtrlPOpensTheDialog) {
    QString title;
    // The handler takes the place of the user in the next modal dialog: it notes the title and
    // returns 0 to close it. If no dialog opened, the title would stay empty and the check below
    // would fail.
    dialogs.modals.push_back([&](QDialog& d) {
        title = d.windowTitle();
        return 0;
    });
    main().actPrint->trigger();
    EXPECT_EQ(title, "Creating PostScript using Map2Ps");
    // The action is triggered directly, so the key combination needs a check of its own.
    EXPECT_EQ(main().actPrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}
