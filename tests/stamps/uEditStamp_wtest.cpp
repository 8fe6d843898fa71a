/*
 * Drives the stamp editor through its real widgets inside a started program, with scripts taking
 * the place of a user at the modal dialogs. A test queues a script, triggers an entry point such
 * as openStamp, newShow or the copy action, and the script then works on the editor while it
 * counts as shown. The dialogs object records the kind and text of what was shown and supplies the
 * answers to questions, so tests clear its record when they need the dialogs of one step alone.
 * Results are checked on the edited stamp, on the files in the stamp folder and on the palette
 * form.
 */
#include "stamps/uEditStamp.h"

#include "generate/uNewDialog.h"
#include "stamps/uStamp.h"
#include "support/ProgramFixture.h"
#include "util/Random.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>

using namespace starloom;
using starloom::test::ProgramTest;

namespace {

class EditorTest : public ProgramTest {
protected:
    void SetUp() override { start(); }
    TeditStamp& editor() { return *program->editStamp; }
    std::string programDir() { return program->paths.programDir; }
    // Runs an entry point with a script for the modal editor; returns the
    // editor's result, or -1 when it was not shown.
    int run(const std::function<void()>& entry, const std::function<void(TeditStamp&)>& work) {
        // QDialog's own results are 0 for Rejected and 1 for Accepted, so -1 is free to mean that
        // the editor never appeared.
        int result = -1;
        // The script refers to locals of this call and must not outlive it. The cast is unchecked,
        // so the first modal dialog the entry point opens has to be the editor.
        dialogs.modals.push_back([&](QDialog& d) {
            work(static_cast<TeditStamp&>(d));
            result = d.result();
            return result;
        });
        entry();
        // An unused script would otherwise wait in the queue and run at the next modal dialog,
        // with references to variables that no longer exist.
        if (result == -1)
            dialogs.modals.clear();
        return result;
    }
    // A click on the editor's chart at the ly point, at size 247 one px per ly.
    static void clickAt(TeditStamp& e, int x, int y) {
        // The conversion uses the editor's current size. Above 247 several ly share a px, so the
        // click may then land slightly beside the requested point.
        e.mapMouseDown(static_cast<std::int32_t>(e.box().lyToPx(x, false)),
                       static_cast<std::int32_t>(e.box().lyToPx(y, true)));
    }
    // Setting the text alone changes nothing in the stamp; the second call acts as the Enter key.
    static void setSize(TeditStamp& e, const QString& text) {
        e.inSize->setText(text);
        e.inSizeKeyDown();
    }
    // The ids in which are indexes into at, so the stars must be in the map before the selection
    // is set.
    void selectStars(const std::vector<std::pair<int, int>>& at, std::vector<std::int32_t> which) {
        std::vector<TStars> stars(at.size());
        for (std::size_t i = 0; i < at.size(); ++i) {
            stars[i].x = static_cast<std::uint16_t>(at[i].first);
            stars[i].y = static_cast<std::uint16_t>(at[i].second);
        }
        map().replaceContent(std::move(stars), "m");
        map().setSelection(std::move(which));
    }
};

TEST_F(EditorTest, AddMoveAndPickOnTheChart) {
    saveStamp(programDir(), "s", {247, {{10, 10}}});
    run([&] { editor().openStamp("s"); },
        [&](TeditStamp& e) {
            EXPECT_EQ(e.box().lyToPx(10, false), 133);
            EXPECT_EQ(e.box().lyToPx(10, true), 113);
            EXPECT_EQ(e.pickedStampStar, -1);
            e.bbAdd->click();
            clickAt(e, 10, 10); // taken: nothing added, "add" released all the same
            EXPECT_EQ(e.editedStamp.stars.size(), 1u);
            EXPECT_FALSE(e.bbAdd->isChecked());
            // Keeps add pressed after a click, so that two stars can be placed in a row.
            e.cbStayDown->setChecked(true);
            e.bbAdd->click();
            clickAt(e, -50, 20);
            clickAt(e, 30, -40);
            EXPECT_TRUE(e.bbAdd->isChecked());
            EXPECT_EQ(e.editedStamp.stars,
                      (std::vector<TStampStar>{{10, 10}, {-50, 20}, {30, -40}}));
            e.bbMove->click();
            EXPECT_FALSE(e.bbAdd->isChecked()) << "add and move release each other";
            // A second click releases move, since with neither button down a chart click picks a
            // star. The point (-45, 25) is about 7 ly from star 1.
            e.bbMove->click();
            clickAt(e, -45, 25); // picks the nearest
            EXPECT_EQ(e.pickedStampStar, 1);
            e.bbMove->click();
            clickAt(e, 10, 10); // taken: the star stays, move stays down
            EXPECT_TRUE(e.bbMove->isChecked());
            clickAt(e, 0, 0);
            // The stay-down box is still checked, yet move releases after a successful move: the
            // box does not hold this button.
            EXPECT_FALSE(e.bbMove->isChecked());
            EXPECT_EQ(e.editedStamp.stars[1], (TStampStar{0, 0}));
            e.bbDel->click(); // the last star takes the middle's slot and stays picked
            EXPECT_EQ(e.editedStamp.stars, (std::vector<TStampStar>{{10, 10}, {30, -40}}));
            EXPECT_EQ(e.pickedStampStar, 1);
            e.bbCancel->click();
        });
    EXPECT_EQ(loadStamp(programDir(), "s"), (Stamp{247, {{10, 10}}})) << "Cancel saves nothing";
}

TEST_F(EditorTest, SizeAtEnterAndStampsWhoseSizeIsBelowOne) {
    saveStamp(programDir(), "flat", {0, {{1, 0}}});
    run([&] { editor().openStamp("flat"); },
        [&](TeditStamp& e) {
            EXPECT_EQ(e.inSize->text(), "0");
            EXPECT_EQ(e.box().lyToPx(1, false), 123 + 247) << "drawn as if the size were 1";
            // The cases build on each other: after 494 is accepted, the three refused inputs must
            // leave 494 in the stamp and put it back into the field. A number below 1 gives a
            // message, text that is no number gives an error, and spaces around a number are
            // ignored.
            const struct {
                QString typed;
                std::int32_t size;
                QString kind;
            } cases[] = {{"494", 494, ""},
                         {"0", 494, "message"},
                         {"-3", 494, "message"},
                         {"abc", 494, "error"},
                         {" 300 ", 300, ""}};
            for (const auto& c : cases) {
                // Showing the editor has already been recorded as a modal, which would spoil the
                // comparison of kinds.
                dialogs.shown.clear();
                setSize(e, c.typed);
                EXPECT_EQ(e.editedStamp.size, c.size) << c.typed.toStdString();
                EXPECT_EQ(e.inSize->text(), QString::number(c.size));
                EXPECT_EQ(dialogs.kinds(), c.kind.isEmpty() ? QStringList() : QStringList{c.kind})
                    << c.typed.toStdString();
            }
            setSize(e, "494");
            // At size 494 these two corners stand for (-247, 247) and (247, -247) ly.
            e.mapMouseDown(0, 0);
            e.mapMouseDown(247, 247);
            e.inSize->setText("1000"); // not taken without Enter
            e.bbOK->click();
        });
    EXPECT_EQ(loadStamp(programDir(), "flat").size, 494);
}

TEST_F(EditorTest, OkRefusesNamesThatAreNoFileNamesAndKeepsTheStars) {
    // Covers an empty name, separators, a device name with extension, and endings in a dot, a
    // space or a tab.
    const QString refused[] = {"", "a/b", "..", "x:y", "CON.sls", "end.", "end ", "tab\t"};
    for (const QString& name : refused) {
        dialogs.shown.clear();
        const int result = run([&] { editor().newShow(); },
                               [&](TeditStamp& e) {
                                   // Set directly, without the chart, to show that a refused OK
                                   // leaves the work in place for another try with a better name.
                                   e.editedStamp.stars = {{1, 2}};
                                   e.inName->setText(name);
                                   e.bbOK->click();
                                   EXPECT_EQ(e.editedStamp.stars.size(), 1u);
                               });
        EXPECT_NE(result, QDialog::Accepted) << name.toStdString();
        // The modal entry proves that the editor was really shown, so the missing Accepted above
        // comes from the refusal and not from the -1 of run.
        EXPECT_EQ(dialogs.kinds(), (QStringList{"modal", "message"})) << name.toStdString();
    }
    // The name is checked before anything is written, so not even the folder has been created.
    EXPECT_FALSE(std::filesystem::exists(stampFolder(programDir())));
}

TEST_F(EditorTest, AFailedSaveKeepsTheEditorOpen) {
    std::filesystem::create_directories(programDir());
    // A plain file occupying the folder's path makes both creating the folder and writing into it
    // fail. The temporary stream closes at the end of the statement, so the file is complete
    // before the editor runs.
    std::ofstream(stampFolder(programDir())) << "a file where the folder should be";
    const int result = run([&] { editor().newShow(); },
                           [&](TeditStamp& e) {
                               e.editedStamp.stars = {{1, 2}};
                               e.inName->setText("fine");
                               e.bbOK->click();
                               EXPECT_EQ(e.editedStamp.stars.size(), 1u);
                           });
    EXPECT_NE(result, QDialog::Accepted);
    // The name is valid here, so the failure is reported as an error, unlike the message for a
    // refused name.
    EXPECT_EQ(dialogs.kinds(), (QStringList{"modal", "error"}));
}

TEST_F(EditorTest, OkWritesTheStampAndRefreshesThePalette) {
    // The palette is shown while no stamp exists. It is not shown again later, so the new entry
    // can only come from the editor's OK.
    program->stamp->FormShow();
    const int result =
        run([&] { editor().newShow(); },
            [&](TeditStamp& e) {
                EXPECT_EQ(e.inName->text(), "newStamp");
                EXPECT_EQ(e.editedStamp, (Stamp{500, {}})) << "the wizard's maximum size";
                e.bbOK->click();
            });
    EXPECT_EQ(result, QDialog::Accepted);
    // The stamp has no stars, so the file is just the 4-byte size.
    EXPECT_EQ(test::TempDir::read(stampPath(programDir(), "newStamp")).size(), 4u);
    EXPECT_EQ(program->stamp->cbStamps->count(), 1);
    EXPECT_TRUE(program->stamp->bbAdd->isEnabled()) << "the first stamp can be placed at once";
}

TEST_F(EditorTest, NewShowGeneratesFromTheWizardsStampPage) {
    // The stars are generated at random, so the seed is fixed here and released at the end for the
    // tests that follow.
    randomSource().fixSeed(5);
    TNewDialog& w = *program->newDialog;
    w.rgStampShape->buttons->button(2)->click();
    w.inStampSizeX->setText("300");
    w.inStampSizeY->setText("500");
    w.inStampNumStars->setText("40");
    Stamp seen;
    run([&] { editor().newShow(); }, [&](TeditStamp& e) { seen = e.editedStamp; });
    // The stamp has one size for both axes and takes the larger of 300 and 500.
    EXPECT_EQ(seen.size, 500);
    EXPECT_EQ(seen.stars.size(), 40u);
    // Text that is no number stops the generation with an error before the editor is shown, hence
    // the -1.
    w.inStampNumStars->setText("many");
    EXPECT_EQ(run([&] { editor().newShow(); }, [](TeditStamp&) {}), -1);
    EXPECT_EQ(dialogs.kinds().last(), "error");
    randomSource().unfixSeed();
}

TEST_F(EditorTest, CopySelectionIsEnabledExactlyWithASelection) {
    QAction* copy = main().actCopySelection;
    selectStars({{7, 7}, {1000, 1000}, {1100, 1040}, {1050, 1201}}, {});
    EXPECT_FALSE(copy->isEnabled());
    map().setSelection({1, 2, 3});
    EXPECT_TRUE(copy->isEnabled());
    Stamp seen;
    // Starts at 0 so that the -1 expected below must have been read from the editor.
    std::int32_t picked = 0;
    // Left over as if from earlier editing; the copy action has to reset it, or the index would
    // refer to a star of another stamp.
    editor().pickedStampStar = 2;
    run([&] { copy->trigger(); },
        [&](TeditStamp& e) {
            seen = e.editedStamp;
            picked = e.pickedStampStar;
        });
    // The three selected stars span 100 by 201 ly, so the size is 201 + 20 and the middle is
    // (1050, 1100). Star 0 at (7, 7) is not selected and has no influence.
    EXPECT_EQ(seen, (Stamp{221, {{-50, -100}, {50, -60}, {0, 101}}}));
    EXPECT_EQ(picked, -1) << "a fresh entry point shows no highlighted star";
    map().setSelection({0});
    run([&] { copy->trigger(); }, [&](TeditStamp& e) { seen = e.editedStamp; });
    EXPECT_EQ(seen, (Stamp{20, {{0, 0}}}));
    map().clearSelection();
    EXPECT_FALSE(copy->isEnabled());
}

TEST_F(EditorTest, AStampThatCannotBeReadDoesNotOpenTheEditor) {
    // Known content to compare with afterwards: the file must be read in full before the editor's
    // stamp or name is touched.
    editor().editedStamp = {30, {{5, 5}}};
    editor().inName->setText("kept");
    std::filesystem::create_directories(stampFolder(programDir()));
    // 13 bytes are the size, one star and one byte too many. The length is given explicitly
    // because the content is all zero bytes.
    std::ofstream(stampPath(programDir(), "half"), std::ios::binary) << std::string(13, '\0');
    EXPECT_EQ(run([&] { editor().openStamp("half"); }, [](TeditStamp&) {}), -1);
    EXPECT_EQ(dialogs.kinds(), QStringList{"error"});
    EXPECT_TRUE(dialogs.lastText().contains("13 bytes"));
    EXPECT_EQ(editor().editedStamp, (Stamp{30, {{5, 5}}}));
    EXPECT_EQ(editor().inName->text(), "kept");
}

} // namespace

// Only the stamp opened for editing is replaced without a question: a new
// stamp starts under a name no file has, and another's name asks first.
TEST_F(EditorTest, OkReplacesAnotherStampsFileOnlyWhenAskedTo) {
    // The entry points differ in which file OK may replace unasked: copying and New start with an
    // unused name, while opening a stamp ties the editor to that stamp's own file.
    enum class Way { CopySelection, NewStampPage, OpenRing30, OpenOther };
    const struct {
        const char* what;
        Way way;
        QString typed; // empty: the name the editor starts with
        // Replies for the question, in order; empty where no question is expected.
        std::deque<bool> answers;
        QString startName;
        bool asked;
        bool ring30Replaced;
        bool closed;
    } cases[] = {
        {"copy selection", Way::CopySelection, "", {}, "newStamp2", false, false, true},
        {"New's stamp page", Way::NewStampPage, "", {}, "newStamp2", false, false, true},
        {"copy selection named ring30, No", Way::CopySelection, "ring30", {false}, "newStamp2",
         true, false, false},
        {"copy selection named ring30, Yes", Way::CopySelection, "ring30", {true}, "newStamp2",
         true, true, true},
        {"ring30 opened for editing", Way::OpenRing30, "", {}, "ring30", false, true, true},
        {"another stamp renamed ring30, No", Way::OpenOther, "ring30", {false}, "other", true,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the folder gives each case the same start, whatever the previous one saved or
        // replaced.
        std::filesystem::remove_all(stampFolder(programDir()));
        // ring30 saved from the editor, then a map selection.
        run([&] { editor().newShow(); },
            [&](TeditStamp& e) {
                e.inName->setText("ring30");
                clickAt(e, 0, 0);
                e.bbAdd->click();
                clickAt(e, 30, 0);
                e.bbOK->click();
            });
        // With newStamp already taken, the copy action and New have to start with newStamp2.
        saveStamp(programDir(), "newStamp", {10, {}});
        saveStamp(programDir(), "other", {20, {{1, 1}}});
        // Kept as read from disk: at size 500 one px covers about two ly, so the clicked star need
        // not lie exactly at x = 30.
        const std::string ring30 = test::TempDir::read(stampPath(programDir(), "ring30"));
        ASSERT_FALSE(ring30.empty());
        selectStars({{1000, 1000}, {1100, 1040}}, {0, 1});
        dialogs.shown.clear();
        dialogs.answers = c.answers;
        const std::function<void()> entry = [&] {
            switch (c.way) {
            case Way::CopySelection: main().actCopySelection->trigger(); break;
            case Way::NewStampPage: editor().newShow(); break;
            case Way::OpenRing30: editor().openStamp("ring30"); break;
            case Way::OpenOther: editor().openStamp("other"); break;
            }
        };
        const int result = run(entry, [&](TeditStamp& e) {
            // The same editor object was accepted in the setup run above. Without this reset, an
            // OK stopped by the answer No would still show the old Accepted.
            e.setResult(QDialog::Rejected); // as a fresh exec() starts
            EXPECT_EQ(e.inName->text(), c.startName);
            if (!c.typed.isEmpty())
                e.inName->setText(c.typed);
            e.bbOK->click();
        });
        EXPECT_EQ(dialogs.kinds().contains("warning"), c.asked);
        if (c.asked) {
            EXPECT_EQ(dialogs.lastText(), "A stamp named ring30 already exists. Replace it?");
        }
        EXPECT_EQ(result, c.closed ? QDialog::Accepted : QDialog::Rejected);
        // Opening ring30 and pressing OK does write its file, but with unchanged content, so the
        // bytes stay equal in that case too. After Yes the file holds the two copied stars and
        // must differ.
        EXPECT_EQ(test::TempDir::read(stampPath(programDir(), "ring30")) != ring30,
                  c.ring30Replaced && c.way != Way::OpenRing30)
            << "byte for byte unless replaced by another stamp";
        // The existing newStamp must still be its bare 4-byte size in every case, so no entry
        // point has written its stars over it.
        EXPECT_EQ(test::TempDir::read(stampPath(programDir(), "newStamp")).size(), 4u);
    }
}
