/*
 * Drives the wizard of "File" > "New" through its widgets and compares what its preview shows with
 * what finishing gives. A script queued as a modal dialog fills in the page, waits for the
 * preview's picture, reads the stars or the seed from it and presses Finish or Cancel. The map,
 * the stamp editor or the recorded dialogs are then compared with what the script read. Waiting
 * comes before reading, because the picture follows the fields with a delay.
 */
#include "generate/uNewDialog.h"

#include "app/BatchArguments.h"
#include "generate/GalaxyPreview.h"
#include "generate/GenerateCommand.h"
#include "generate/SeededGalaxy.h"
#include "map/MapFile.h"
#include "stamps/uEditStamp.h"
#include "support/ProgramFixture.h"
#include "util/Random.h"
#include "util/Text.h"

#include <QButtonGroup>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

#include <functional>
#include <tuple>

using namespace starloom;
using starloom::test::ProgramTest;

namespace {

// What a star is in the map file: position, type, name without padding.
using Star = std::tuple<int, int, int, std::string>;
// The padding of the names is stripped, so stars read back from a file compare equal with stars
// still in memory.
std::vector<Star> starsOf(const std::vector<TStars>& stars) {
    std::vector<Star> out;
    for (const TStars& s : stars)
        out.emplace_back(s.x, s.y, s.starType, trimControl(s.name.view()));
    return out;
}

class PreviewTest : public ProgramTest {
protected:
    // 300 names are fewer than the 800 stars of the usual prefab page, so the comparisons also
    // cover stars that get no name from the pool.
    void SetUp() override {
        start();
        std::vector<std::string> names;
        for (int i = 0; i < 300; ++i)
            names.push_back("Star " + std::to_string(i));
        program->namePool.addNames(names, true);
    }
    // Runs "File" > "New" with a script that works the wizard.
    void runNew(std::function<void(TNewDialog&)> work) {
        // The script is copied into the queue and runs inside trigger() below, while the wizard is
        // open. When runNew() returns, what the script stored in the test's variables can be read.
        dialogs.modals.push_back([work](QDialog& d) {
            work(static_cast<TNewDialog&>(d));
            return d.result();
        });
        main().actNew->trigger();
    }
    static void choose(RadioGroup* group, int item) { group->buttons->button(item)->click(); }
    static void prefabPage(TNewDialog& w, int shape, const QString& stars = "800") {
        choose(w.rg1, 1);
        w.BitBtn1->click();
        w.inSizeX->setText("3000");
        w.inSizeY->setText("2000");
        w.inNumStars->setText(stars);
        choose(w.rgShape, shape);
    }
    // Takes the last word of the preview's note: "800 stars, seed 42" gives 42. A note that ends
    // in another word gives 0, as the one for stars set on a lattice does, which ends in "apart".
    static std::uint64_t seedShown(TNewDialog& w) {
        const QString text = w.lPreview->text();
        return text.section(' ', -1).toULongLong();
    }
};

TEST_F(PreviewTest, FinishMakesThePreviewedMapStarForStar) {
    const QString mask = QString::fromStdString(dir.file("mask.png"));
    QImage picture(8, 8, QImage::Format_Grayscale8);
    picture.fill(200);
    ASSERT_TRUE(picture.save(mask));
    // The mask is filled in for each shape, so the loop needs no special case for Image.
    for (int shape = 0; shape < kGalaxyShapes; ++shape) {
        for (const char* apart : {"0", "20"}) {
            SCOPED_TRACE(std::string(shapeName(static_cast<GalaxyShape>(shape))) + " " + apart);
            std::vector<TStars> previewed;
            QString note;
            runNew([&](TNewDialog& w) {
                prefabPage(w, shape);
                w.tbNumSing->setValue(3);
                w.inMinDistance->setText(apart);
                w.inMask->setText(mask);
                w.preview->waitForPicture();
                // An ASSERT in a script leaves the script, not the test. The wizard then goes
                // without Finish, and the size check below fails on the empty list.
                ASSERT_TRUE(w.preview->picture());
                // Copied before Finish, so the comparison does not depend on what becomes of the
                // preview's picture afterwards.
                previewed = w.preview->picture()->stars;
                note = w.lPreview->text();
                w.BitBtn7->click();
            });
            EXPECT_EQ(previewed.size(), 800u);
            EXPECT_TRUE(note.startsWith("800 stars, seed ")) << note.toStdString();
            EXPECT_EQ(starsOf(map().stars), starsOf(previewed));
        }
    }
}

TEST_F(PreviewTest, TheSeedShownMakesTheSameMapWithGenerate) {
    const std::string namesFile = dir.file("names.sl");
    // Saved before the wizard names any stars, so that the command line below starts from the same
    // list of names.
    program->namePool.saveNames(namesFile);
    std::uint64_t seed = 0;
    runNew([&](TNewDialog& w) {
        prefabPage(w, 3);
        w.inArms->setValue(3);
        w.preview->waitForPicture();
        seed = seedShown(w);
        w.BitBtn7->click();
    });
    const std::string out = dir.file("again.map");
    // Shape 3 of the wizard is the spiral. The command repeats the fields the script set; for
    // those it leaves out, the defaults of both sides have to agree, or the maps would differ.
    const CommandLine line = readCommandLine({"--generate", out, "--shape", "spiral", "--arms", "3",
                                              "--size", "3000x2000", "--stars", "800", "--names",
                                              namesFile, "--seed", std::to_string(seed)});
    {
        const ScopedSeed fixed(seedValue(*line.parsed.value("seed")));
        runGenerate(parseGenerateOptions(generateArguments(line.parsed)));
    }
    EXPECT_EQ(starsOf(readMapFile(out).stars), starsOf(map().stars));
}

TEST_F(PreviewTest, ASeedTypedInIsUsedAndNewSeedDrawsAnother) {
    std::vector<std::uint64_t> seeds;
    std::vector<std::vector<Star>> maps;
    for (int run = 0; run < 3; ++run) {
        runNew([&](TNewDialog& w) {
            prefabPage(w, 1, "300");
            // Typed in twice, left empty once: empty is a new seed each time.
            w.inSeed->setText(run < 2 ? " 987654321 " : "");
            w.preview->waitForPicture();
            seeds.push_back(seedShown(w));
            w.BitBtn7->click();
        });
        maps.push_back(starsOf(map().stars));
    }
    // Runs 0 and 1 had blanks typed around the number, which do not count. Run 2 drew its own
    // seed, so its map differs.
    EXPECT_EQ(seeds[0], 987654321u);
    EXPECT_EQ(seeds[1], 987654321u);
    EXPECT_EQ(maps[0], maps[1]);
    EXPECT_NE(maps[0], maps[2]);

    runNew([&](TNewDialog& w) {
        prefabPage(w, 1, "300");
        w.inSeed->setText("");
        w.preview->waitForPicture();
        const std::uint64_t first = seedShown(w);
        w.bbNewSeed->click();
        w.preview->waitForPicture();
        EXPECT_NE(seedShown(w), first);
        // A typed seed would be used again and again, so the button has to empty the field, not
        // just ask for a new picture.
        w.inSeed->setText("5");
        w.bbNewSeed->click();
        EXPECT_EQ(w.inSeed->text(), "");
        w.BitBtn9->click();
    });
}

TEST_F(PreviewTest, ARefusedFieldShowsItsMessageInsteadOfAPicture) {
    // The fields are pointers to members, so one table serves both the wizard handed to the script
    // and program->newDialog after it has closed.
    const struct {
        QLineEdit* TNewDialog::*field;
        const char* text;
        const char* message;
        const char* kind;
    } cases[] = {
        {&TNewDialog::inSizeX, "abc", "size.x in ly: 'abc' is not a valid integer value", "error"},
        {&TNewDialog::inNumStars, "10001",
         "number of stars: 10001 is not a valid number of stars (0 - 10000)", "message"},
        {&TNewDialog::inSeed, "-1", "seed: '-1' is not a valid seed (a whole number from 0)",
         "message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts the record of dialogs anew, so kinds() and lastText() speak of this case alone.
        dialogs = ScriptedDialogs();
        QString focused;
        runNew([&](TNewDialog& w) {
            w.show();
            prefabPage(w, 1);
            // A picture has to be there first, or its absence after the bad text would prove
            // nothing.
            w.preview->waitForPicture();
            ASSERT_TRUE(w.preview->picture());
            (w.*c.field)->setText(c.text);
            w.preview->waitForPicture();
            EXPECT_FALSE(w.preview->picture());
            EXPECT_EQ(w.lPreview->text(), c.message);
            // Finish refuses in the same words as the note, now in a dialog, and puts the focus on
            // the field at fault.
            w.BitBtn7->click();
            focused = w.focusWidget() ? w.focusWidget()->objectName() : QString();
            w.hide();
        });
        EXPECT_EQ(dialogs.kinds(), (QStringList{"modal", c.kind}));
        EXPECT_EQ(dialogs.lastText(), c.message);
        EXPECT_EQ(focused, ((*program->newDialog).*c.field)->objectName());
        EXPECT_TRUE(map().stars.empty());
    }
}

TEST_F(PreviewTest, APreviewOfAMapPackedOnALatticeSaysSoAsFinishDoes) {
    QString note;
    runNew([&](TNewDialog& w) {
        // 560 stars on 3000 x 2000 ly leave about 10,700 square ly for each, against about 8,660
        // in the densest lattice 100 ly apart. So they fit, but too tightly for random draws alone
        // to place them.
        prefabPage(w, 0, "560");
        w.inMinDistance->setText("100");
        w.preview->waitForPicture();
        ASSERT_TRUE(w.preview->picture());
        ASSERT_GT(w.preview->picture()->onLattice, 0);
        // Drops the first line of the note; the rest is what Finish repeats in its dialog.
        note = w.lPreview->text().section('\n', 1);
        w.BitBtn7->click();
    });
    EXPECT_EQ(map().starCount(), 560);
    EXPECT_TRUE(note.endsWith(" of the stars set on a lattice to fit 100 ly apart"))
        << note.toStdString();
    EXPECT_EQ(dialogs.lastText(), note);
}

TEST_F(PreviewTest, OnlyTheNewestRequestIsShown) {
    runNew([&](TNewDialog& w) {
        prefabPage(w, 0);
        w.preview->waitForPicture();
        // Created after the first picture has arrived, so it counts what the edits below bring and
        // nothing earlier.
        QSignalSpy shown(w.preview, &GalaxyPreview::pictureShown);
        // The four edits follow each other without a return to the event loop. One picture is
        // expected for them, and it is the one for 1234.
        for (const char* n : {"1", "12", "123", "1234"})
            w.inNumStars->setText(n);
        w.preview->waitForPicture();
        EXPECT_EQ(shown.count(), 1);
        EXPECT_EQ(w.preview->picture()->stars.size(), 1234u);
        w.BitBtn9->click();
    });
}

TEST_F(PreviewTest, TheStampPageShowsTheStampTheEditorGets) {
    std::vector<TStars> previewed;
    runNew([&](TNewDialog& w) {
        choose(w.rg1, 2);
        w.BitBtn1->click();
        choose(w.rgStampShape, static_cast<int>(StampShape::Singularities));
        w.inStampSizeX->setText("400");
        w.inStampSizeY->setText("300");
        w.inStampNumStars->setText("60");
        w.tbStampNumSing->setValue(2);
        w.preview->waitForPicture();
        ASSERT_TRUE(w.preview->picture());
        previewed = w.preview->picture()->stars;
        w.BitBtn10->click();
    });
    const std::vector<TStampStar>& made = program->editStamp->editedStamp.stars;
    // The sizes are settled first, because the loop below uses one index for both lists.
    ASSERT_EQ(made.size(), previewed.size());
    ASSERT_EQ(made.size(), 60u);
    // The preview draws the stamp about the middle of the 16-bit field.
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Stamp positions are signed offsets from the middle: a star at x = -200 is drawn at
        // 32568.
        EXPECT_EQ(made[i].x + 32768, previewed[i].x);
        EXPECT_EQ(made[i].y + 32768, previewed[i].y);
    }
}

} // namespace
