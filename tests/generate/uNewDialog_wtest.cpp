/*
 * Tests the wizard of "File" > "New" by clicking through its pages and looking at the document it
 * leaves behind. A script queued as a modal dialog runs while the wizard is open; afterwards the
 * test reads the map, the main window and the record of dialogs shown. Many tests begin with a
 * known old map, so that a refused or cancelled wizard can be seen to change nothing and a
 * finished one to replace the content, the selection and the view. Loops over cases set up that
 * old map again for each case.
 */
#include "generate/uNewDialog.h"

#include "generate/GalaxyGenerator.h"

#include "map/MapFile.h"
#include "support/ProgramFixture.h"
#include "util/Text.h"

#include <QButtonGroup>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

using namespace starloom;
using starloom::test::ProgramTest;

namespace {

// Stars at (5000, 6000), (5100, 6000) and (5200, 6000), named Old0 to Old2. Each call builds equal
// values, so the tests call it again to get the expected content of an untouched map.
std::vector<TStars> someStars() {
    std::vector<TStars> stars(3);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i].x = static_cast<std::uint16_t>(5000 + 100 * i);
        stars[i].y = 6000;
        stars[i].starType = 3;
        stars[i].name = "Old" + std::to_string(i);
    }
    return stars;
}

// Holds the steps the tests share: setting up an old map, running the wizard with a script, and
// filling in its pages. The static helpers work on the wizard they are given, so they can be used
// inside a script; page() asks the program's own wizard.
class NewDialogTest : public ProgramTest {
protected:
    // Can also be read after the wizard has closed, which is how the tests look at a field once
    // the script has returned.
    TNewDialog& wizard() { return *program->newDialog; }

    // The document before the wizard: three stars, a selection, a current star.
    void startWithMap(bool modified = false) {
        // Loops call this once for each case. Replacing the record first keeps the dialogs of one
        // case out of the lists checked for the next.
        dialogs = ScriptedDialogs();
        start();
        map().replaceContent(someStars(), "old map");
        // Works out the extent from the three stars; the refusal tests compare it before and
        // after.
        map().getGalaxyStats();
        map().setSelection({0, 2});
        map().currentStar = 1;
        // Set last, so that none of the changes above can overrule what the case asks for.
        map().mapModified = modified;
    }
    // Runs "File" > "New" with a script that works the wizard.
    int runNew(std::function<void(TNewDialog&)> work) {
        // Stays at -1 if the script did not run. A wizard the script leaves open, as after a
        // refusal, reads as Cancel.
        int result = -1;
        // The result is captured by reference, so the script has to run within trigger(), before
        // this function returns; the work itself is copied into the queue.
        dialogs.modals.push_back([&, work](QDialog& d) {
            work(static_cast<TNewDialog&>(d));
            result = d.result();
            return result;
        });
        main().actNew->trigger();
        return result;
    }
    // The page that shows, by its object name.
    QString page() {
        // Two pages showing at once would read "p1,p2" and none would read "", so both fail a
        // comparison with one name. isHidden() asks for the widget's own state and also answers
        // when the wizard is not on screen, where isVisible() would be false for each page.
        QStringList shown;
        for (QWidget* p : {wizard().p1, wizard().p2, wizard().p3, wizard().p4})
            if (!p->isHidden())
                shown << p->objectName();
        return shown.join(",");
    }
    // A click goes through the same signals as a user's, so the wizard's reaction to the choice is
    // tested along with it.
    static void choose(RadioGroup* group, int item) { group->buttons->button(item)->click(); }
    // Leaves the choice on the first page alone and so relies on its first item, the empty
    // universe, being selected.
    static void emptyUniverse(TNewDialog& w, const QString& size) {
        w.BitBtn1->click();
        w.inSize1->setText(size);
        w.BitBtn4->click();
    }
    static void prefab(TNewDialog& w, const QString& x, const QString& y, const QString& n,
                       int shape = 0, int knots = 1) {
        prefabPage(w, x, y, n, shape, knots);
        w.BitBtn7->click();
    }
    // The prefab page filled in, not finished yet.
    static void prefabPage(TNewDialog& w, const QString& x, const QString& y, const QString& n,
                           int shape = 0, int knots = 1) {
        choose(w.rg1, 1);
        w.BitBtn1->click();
        w.inSizeX->setText(x);
        w.inSizeY->setText(y);
        w.inNumStars->setText(n);
        choose(w.rgShape, shape);
        // Set for shapes that hide the slider too; the default of 1 is the slider's lowest value.
        w.tbNumSing->setValue(knots);
    }
};

} // namespace

// Pins down the captions, hints, defaults and sizes of the wizard as it stands before anyone has
// touched it. Other tests build on these defaults, such as the first item being selected in each
// group.
TEST_F(NewDialogTest, PagesCaptionsAndHints) {
    start();
    TNewDialog& w = wizard();
    EXPECT_EQ(w.windowTitle(), "New ..");
    // Taller than the first form by the room the seven shapes take.
    EXPECT_EQ(w.size(), QSize(401, 330));
    for (QWidget* p : {w.p1, w.p2, w.p3, w.p4})
        EXPECT_EQ(p->size(), QSize(385, 317)) << p->objectName().toStdString();

    const std::pair<const char*, const char*> captions[] = {
        {"Label10", "Create .."},         {"Label2", "Create empty universe .."},
        {"Label1", "Maximum Size in ly"}, {"Label4", "Create prefab galaxy .."},
        {"Label3", "size.x in ly"},       {"Label8", "size.y in ly"},
        {"Label7", "number of stars"},    {"Label9", "# of singularities"},
        {"Label6", "Create stamp .."},    {"Label5", "Maximum Size in ly"},
        {"Label11", "size.x in ly"},      {"Label12", "size.y in ly"},
        {"Label14", "number of stars"},   {"Label15", "# of singularities"},
    };
    // The labels are found by object name at run time, so a renamed one comes back as null. The
    // ASSERT stops the test before that pointer is used.
    for (const auto& [name, caption] : captions) {
        auto* l = w.findChild<QLabel*>(name);
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->text(), caption) << name;
    }
    for (QLabel* t : {w.Label10, w.Label2, w.Label4, w.Label6}) {
        EXPECT_TRUE(t->font().bold());
        EXPECT_EQ(t->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }

    const struct {
        const char* name;
        const char* text;
        const char* hint;
    } fields[] = {
        {"inSize1", "3000", ""},
        {"inSizeX", "3000", "max 30000 ly"},
        {"inSizeY", "3000", "max 30000 ly"},
        {"inNumStars", "500", "max 10000 stars"},
        {"inStampMaxSize", "500", ""},
        {"inStampSizeX", "500", ""},
        {"inStampSizeY", "500", ""},
        {"inStampNumStars", "100", "max 10000 stars"},
    };
    for (const auto& f : fields) {
        auto* e = w.findChild<QLineEdit*>(f.name);
        ASSERT_NE(e, nullptr) << f.name;
        EXPECT_EQ(e->text(), f.text) << f.name;
        EXPECT_EQ(e->toolTip(), f.hint) << f.name;
    }
    // Both ends of this range, 1 and 4 knots, are used by the prefab test below.
    for (QSlider* bar : {w.tbNumSing, w.tbStampNumSing}) {
        EXPECT_EQ(bar->minimum(), 1);
        EXPECT_EQ(bar->maximum(), 4);
        EXPECT_EQ(bar->value(), 1);
        EXPECT_EQ(bar->toolTip(), "Choose the number of knots");
    }

    // The order matters as much as the words: the tests select items by index, and a GalaxyShape
    // is cast to its position in the list, so moving an item would select another shape.
    const std::pair<RadioGroup*, QStringList> groups[] = {
        {w.rg1, {".. empty universe", ".. prefab galaxy", ".. stamp"}},
        {w.rgShape,
         {"Rectangle", "Ellipse", "Singularities", "Spiral", "Ring", "Clusters", "Image"}},
        {w.rgStampShape, {"empty", "rectangle", "ellipse", "singularities"}},
    };
    for (const auto& [group, items] : groups) {
        QStringList texts;
        for (QAbstractButton* b : group->buttons->buttons())
            texts << b->text();
        EXPECT_EQ(texts, items) << group->title().toStdString();
        EXPECT_EQ(group->itemIndex(), 0) << group->title().toStdString();
    }
    EXPECT_EQ(w.rg1->title(), "Create new ..");
    EXPECT_EQ(w.rgShape->title(), "shape");
    EXPECT_EQ(w.rgStampShape->title(), "shape .. ");

    const std::pair<QPushButton*, const char*> buttons[] = {
        {w.BitBtn1, "Next >>"}, {w.BitBtn2, "<< Prev"},  {w.BitBtn3, "Cancel"},
        {w.BitBtn4, "Finish"},  {w.BitBtn5, "<< Prev"},  {w.BitBtn6, "Cancel"},
        {w.BitBtn7, "Finish"},  {w.BitBtn8, "<< Prev"},  {w.BitBtn9, "Cancel"},
        {w.BitBtn10, "Finish"}, {w.BitBtn11, "<< Prev"}, {w.BitBtn12, "Cancel"},
    };
    for (const auto& [b, caption] : buttons)
        EXPECT_EQ(b->text(), caption) << b->objectName().toStdString();
    // The first page has no page before it.
    EXPECT_FALSE(w.BitBtn2->isEnabled());
}

TEST_F(NewDialogTest, NextAndPrevShowOnePage) {
    start();
    TNewDialog& w = wizard();
    // Prev is a separate button on each page, so each case names the one that belongs to the page
    // it opens.
    const struct {
        int item;
        QPushButton* prev;
        const char* page;
    } cases[] = {{0, w.BitBtn5, "p2"}, {1, w.BitBtn8, "p3"}, {2, w.BitBtn11, "p4"}};
    for (const auto& c : cases) {
        // Called directly in place of a real showing. It has to bring back the first page from
        // wherever the case before left the wizard.
        w.FormShow();
        EXPECT_EQ(page(), "p1");
        choose(w.rg1, c.item);
        w.BitBtn1->click();
        EXPECT_EQ(page(), c.page);
        c.prev->click();
        EXPECT_EQ(page(), "p1") << c.page;
        EXPECT_EQ(w.rg1->itemIndex(), c.item) << c.page;
        // Shown again: the first page, the last choice kept.
        w.BitBtn1->click();
        w.FormShow();
        EXPECT_EQ(page(), "p1") << c.page;
        EXPECT_EQ(w.rg1->itemIndex(), c.item) << c.page;
    }
}

TEST_F(NewDialogTest, ShapesShowTheirFields) {
    start();
    TNewDialog& w = wizard();
    // Names the widgets that are not hidden, in the order they are passed, so that one string
    // comparison covers both those that should show and those that should not.
    auto shown = [&](std::initializer_list<QWidget*> widgets) {
        QStringList names;
        for (QWidget* x : widgets)
            if (!x->isHidden())
                names << x->objectName();
        return names.join(",");
    };
    EXPECT_EQ(shown({w.Label9, w.tbNumSing}), "");
    // Each step starts from what the one before left. Item 2 comes twice, so the slider is seen to
    // appear, go away and come back.
    const std::pair<int, const char*> shapes[] = {
        {2, "Label9,tbNumSing"}, {1, ""}, {2, "Label9,tbNumSing"}, {0, ""}};
    for (const auto& [item, expected] : shapes) {
        choose(w.rgShape, item);
        EXPECT_EQ(shown({w.Label9, w.tbNumSing}), expected) << item;
    }

    const std::initializer_list<QWidget*> stampFields = {
        w.Label5,       w.inStampMaxSize, w.Label11,         w.inStampSizeX, w.Label12,
        w.inStampSizeY, w.Label14,        w.inStampNumStars, w.Label15,      w.tbStampNumSing};
    EXPECT_EQ(shown(stampFields), "Label5,inStampMaxSize");
    const QString sized = "Label11,inStampSizeX,Label12,inStampSizeY,Label14,inStampNumStars";
    // The walk begins at the shape with the most fields and ends at the empty stamp, whose single
    // size field has to return after the separate width and height.
    const std::pair<int, QString> stampShapes[] = {
        {3, sized + ",Label15,tbStampNumSing"},
        {1, sized},
        {2, sized},
        {0, "Label5,inStampMaxSize"},
    };
    for (const auto& [item, expected] : stampShapes) {
        choose(w.rgStampShape, item);
        EXPECT_EQ(shown(stampFields), expected) << item;
    }
}

// A number outside 50 to 30000 is brought to the nearer end and accepted, whereas text that is no
// number is refused. Both paths start from the same old map.
TEST_F(NewDialogTest, EmptyUniverse) {
    // 10 becomes 50 and 40000 becomes 30000; the blanks around 700 are dropped.
    const struct {
        const char* typed;
        int size; // 0: not a number
    } cases[] = {{"10", 50}, {"40000", 30000}, {"1234", 1234}, {" 700 ", 700}, {"abc", 0}};
    for (const auto& c : cases) {
        startWithMap();
        // Any value but 1 would do: it lets the check for zoom 1 below tell a reset from a zoom
        // left alone.
        map().zoom = 7;
        QString focused;
        const int result = runNew([&](TNewDialog& w) {
            w.show();
            emptyUniverse(w, c.typed);
            // Read inside the script, before the wizard is hidden again. focusWidget() is null
            // when no field has the focus, which then reads as an empty name.
            focused = w.focusWidget() ? w.focusWidget()->objectName() : QString();
            w.hide();
        });
        if (c.size == 0) {
            // Refused before anything changed: the wizard stays open on the
            // field, which keeps the text to be corrected.
            EXPECT_EQ(result, TNewDialog::Cancel);
            ASSERT_EQ(dialogs.kinds(), (QStringList{"modal", "message"})) << c.typed;
            EXPECT_EQ(dialogs.lastText(),
                      "Maximum Size in ly: abc is not a valid integer (50 - 30000)");
            EXPECT_EQ(focused, "inSize1");
            EXPECT_EQ(wizard().inSize1->text(), "abc");
            // The whole text is selected, so that typing replaces it.
            EXPECT_EQ(wizard().inSize1->selectedText(), "abc");
            EXPECT_EQ(map().starCount(), 3) << "the old stars stay";
            EXPECT_EQ(map().mapHeader, "old map");
            EXPECT_EQ(map().currentStar, 1);
            EXPECT_EQ(titleText(), "Starloom -- old map");
            continue;
        }
        EXPECT_EQ(result, TNewDialog::OK) << c.typed;
        EXPECT_EQ(map().mapHeader, "unknown territory") << c.typed;
        // An empty universe has nothing to save yet. A prefab galaxy, by contrast, is marked as
        // modified.
        EXPECT_FALSE(map().mapModified) << c.typed;
        EXPECT_EQ(map().currentStar, -1) << c.typed;
        EXPECT_TRUE(map().selection().empty()) << c.typed;
        EXPECT_FALSE(main().actDeleteSelection->isEnabled()) << c.typed;
        EXPECT_EQ(titleText(), "Starloom -- unknown territory") << c.typed;
        EXPECT_EQ(dialogs.kinds(), QStringList{"modal"}) << c.typed;
        EXPECT_EQ(map().starCount(), 0) << c.typed;
        // The universe begins at 1000 in both directions: a size of 1234 reaches to 2234 and has
        // its centre at 1000 + 617 = 1617.
        Extent e;
        e.minX = e.minY = 1000;
        e.maxX = e.maxY = 1000 + c.size;
        e.sizeX = e.sizeY = e.maxSize = c.size;
        e.centerX = e.centerY = 1000 + c.size / 2;
        EXPECT_EQ(map().extent, e) << c.typed;
        // Like an open: zoom 1 on the new extent's centre.
        EXPECT_EQ(map().zoom, 1) << c.typed;
        EXPECT_EQ(map().viewX, e.centerX) << c.typed;
        EXPECT_EQ(map().viewY, e.centerY) << c.typed;
        EXPECT_EQ(main().statusText(3), "# of stars: 0") << c.typed;
    }
}

// The knots are tried at both ends of the slider for the shape that uses them, and left at 1 for
// the rectangle and the ellipse.
TEST_F(NewDialogTest, PrefabGalaxy) {
    const struct {
        int shape;
        int knots;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {2, 4}};
    for (const auto& c : cases) {
        startWithMap();
        map().zoom = 7;
        const int result =
            runNew([&](TNewDialog& w) { prefab(w, "2000", "1000", "300", c.shape, c.knots); });
        EXPECT_EQ(result, TNewDialog::OK);
        EXPECT_EQ(dialogs.kinds(), QStringList{"modal"}) << c.shape;
        ASSERT_EQ(map().starCount(), 300) << c.shape;
        EXPECT_TRUE(map().mapModified);
        EXPECT_EQ(map().mapHeader, "unknown territory");
        EXPECT_EQ(titleText(), "Starloom -- unknown territory");
        EXPECT_EQ(map().currentStar, -1);
        EXPECT_TRUE(map().selection().empty());
        EXPECT_FALSE(main().actCopySelection->isEnabled());
        // A set keeps one entry for a position, so 300 entries for 300 stars mean that no two
        // share a place.
        std::set<std::pair<int, int>> positions;
        for (const TStars& s : map().stars) {
            positions.insert({s.x, s.y});
            // 2000 x 1000 ly laid out from 1000 on gives 1000 to 3000 across and 1000 to 2000
            // down, with both ends allowed.
            EXPECT_TRUE(s.x >= 1000 && s.x <= 3000 && s.y >= 1000 && s.y <= 2000) << c.shape;
        }
        EXPECT_EQ(positions.size(), 300u) << c.shape;
        // The extent comes from the new stars, and the view is centred on it.
        const Extent extent = map().extent;
        const std::int32_t viewX = map().viewX;
        // Works the extent out again from the stars. Had the wizard taken it from the size asked
        // for, or left the old one, the values saved above would differ.
        map().getGalaxyStats();
        EXPECT_EQ(map().extent, extent) << c.shape;
        EXPECT_EQ(map().viewX, viewX) << c.shape;
        EXPECT_EQ(map().zoom, 1) << c.shape;
        EXPECT_EQ(main().statusText(3), "# of stars: 300") << c.shape;
    }
}

TEST_F(NewDialogTest, PrefabStarsAreNamedFromThePool) {
    start();
    for (const char* name : {"Vega", "Deneb", "Rigel"})
        program->namePool.addName(name, true);
    // Added as inactive, so the name must not turn up although the pool runs short: five stars
    // share three active names.
    program->namePool.addName("Sleeping", false);
    runNew([&](TNewDialog& w) { prefab(w, "100", "100", "5"); });
    // A multiset, because the order in which the pool hands out its names is not part of the rule,
    // while a name given twice should show.
    std::multiset<std::string> got;
    for (const TStars& s : map().stars)
        got.insert(trimControl(s.name.str()));
    // Every active name once, then the numbered names in star order.
    EXPECT_EQ(got, (std::multiset<std::string>{"Deneb", "Planet 4", "Planet 5", "Rigel", "Vega"}));
    // The number is the star's place counted from 1, not a count of the numbered stars: the star
    // at index 3 is the fourth, and the first three took the pool's names.
    EXPECT_EQ(trimControl(map().stars[3].name.str()), "Planet 4");
}

// Covers refusals from reading a field, from its range and from the space the shape offers. In
// each case the wizard has to point at the field to correct and leave the document alone.
TEST_F(NewDialogTest, PrefabRefusals) {
    // The kind tells two sorts of refusal apart: "error" for text that is not an integer,
    // "message" for a number out of range or a request that does not fit.
    const struct {
        const char* what;
        const char *x, *y, *n;
        int shape;
        QString kind;
        QString text;
        QString field; // focused for the correction
    } cases[] = {
        {"stars not a number", "3000", "3000", "many", 0, "error",
         "number of stars: 'many' is not a valid integer value", "inNumStars"},
        {"height not a number", "3000", "1e3", "5", 0, "error",
         "size.y in ly: '1e3' is not a valid integer value", "inSizeY"},
        {"width too large", "40000", "3000", "5", 0, "message",
         "size.x in ly: 40000 is not a valid size (1 - 30000 ly)", "inSizeX"},
        {"height zero", "3000", "0", "5", 1, "message", "size.y in ly: 0 is not a valid size (1 - 30000 ly)",
         "inSizeY"},
        {"too many stars", "3000", "3000", "10001", 1, "message",
         "number of stars: 10001 is not a valid number of stars (0 - 10000)", "inNumStars"},
        {"rectangle full", "10", "10", "100", 0, "message",
         "Not enough space for 100 planets: a rectangle of 10 x 10 ly holds at most 99 planets "
         "(one fewer than its 100 square ly)",
         "inNumStars"},
        {"ellipse full", "4", "4", "200", 1, "message", "Not enough space for 200 planets",
         "inNumStars"},
    };
    // Both states are needed: a modified map is the one for which a save question could come up,
    // and an unmodified one must not become modified by a refusal.
    for (const bool modified : {false, true}) {
        for (const auto& c : cases) {
            startWithMap(modified);
            // The view is moved to values a new map would not give, so that even a refusal that
            // reset only the view would be noticed.
            map().viewX = 1;
            map().zoom = 7;
            const Extent extent = map().extent;
            QString focused;
            const int result = runNew([&](TNewDialog& w) {
                w.show();
                prefab(w, c.x, c.y, c.n, c.shape);
                focused = w.focusWidget() ? w.focusWidget()->objectName() : QString();
                w.hide();
            });
            // The wizard stays open on the field; no save question for a
            // request that is refused.
            EXPECT_EQ(result, TNewDialog::Cancel) << c.what;
            ASSERT_EQ(dialogs.kinds(), (QStringList{"modal", c.kind})) << c.what;
            EXPECT_EQ(dialogs.lastText(), c.text) << c.what;
            EXPECT_EQ(focused, c.field) << c.what;
            // A refused request changes nothing.
            EXPECT_EQ(map().stars, someStars()) << c.what;
            EXPECT_EQ(map().mapHeader, "old map") << c.what;
            EXPECT_EQ(map().mapModified, modified) << c.what;
            EXPECT_EQ(titleText(), "Starloom -- old map") << c.what;
            EXPECT_EQ(map().currentStar, 1) << c.what;
            EXPECT_EQ(map().selection(), (std::vector<std::int32_t>{0, 2})) << c.what;
            EXPECT_EQ(map().extent, extent) << c.what;
            EXPECT_EQ(map().viewX, 1) << c.what;
            EXPECT_EQ(map().zoom, 7) << c.what;
        }
    }
}

// Takes the later shapes and the minimum distance through the wizard, with their refusals, then
// the lattice message, the file dialog for the picture and the fields that belong to a shape.
TEST_F(NewDialogTest, NewShapesAndTheMinimumDistance) {
    const QString picture = QString::fromStdString(dir.file("half.png"));
    {
        // The left 10 of 20 columns are white and the rest black, so stars should fall in the left
        // half of the galaxy.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                image.setPixel(x, y, qRgb(255, 255, 255));
        ASSERT_TRUE(image.save(picture));
    }
    // The set function fills in what is special to the case, after the common fields and before
    // Finish. Cases without a refusal text are expected to give 300 stars.
    const struct {
        const char* what;
        GalaxyShape shape;
        std::function<void(TNewDialog&)> set;
        QString refusal = {}; // empty: 300 stars generated
    } cases[] = {
        {"spiral of five arms", GalaxyShape::Spiral, [](TNewDialog& w) { w.inArms->setValue(5); }},
        {"ring", GalaxyShape::Ring, [](TNewDialog& w) { w.inHole->setValue(80); }},
        {"clusters", GalaxyShape::Clusters, [](TNewDialog& w) { w.inClusters->setValue(3); }},
        {"image", GalaxyShape::Image, [&](TNewDialog& w) { w.inMask->setText(picture); }},
        {"ellipse 40 ly apart", GalaxyShape::Ellipse,
         [](TNewDialog& w) { w.inMinDistance->setText("40"); }},
        {"image without a picture", GalaxyShape::Image, [](TNewDialog&) {},
         "Choose the picture whose shape the galaxy takes"},
        {"image of a missing file", GalaxyShape::Image,
         [](TNewDialog& w) { w.inMask->setText("/nonexistent/x.png"); },
         "picture: \"/nonexistent/x.png\": no such file"},
        {"distance too large", GalaxyShape::Ellipse,
         [](TNewDialog& w) { w.inMinDistance->setText("1001"); },
         "min. distance in ly: 1001 is not a valid distance (0 - 1000 ly)"},
        {"distance not a number", GalaxyShape::Ellipse,
         [](TNewDialog& w) { w.inMinDistance->setText("far"); },
         "min. distance in ly: 'far' is not a valid integer value"},
        {"too crowded", GalaxyShape::Rectangle,
         [](TNewDialog& w) { w.inMinDistance->setText("500"); },
         "Not enough space for 300 planets 500 ly apart: this shape holds about 27"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startWithMap();
        runNew([&](TNewDialog& w) {
            prefabPage(w, "3000", "2000", "300", static_cast<int>(c.shape));
            c.set(w);
            w.BitBtn7->click();
        });
        // Refused cases end here, with the old stars still in place; the checks below need the new
        // map.
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(dialogs.lastText(), c.refusal);
            EXPECT_EQ(map().stars, someStars());
            continue;
        }
        ASSERT_EQ(map().starCount(), 300);
        EXPECT_EQ(map().mapHeader, "unknown territory");
        // The picture's 20 columns cover 3000 ly, 150 ly each. The 10 white ones therefore end
        // 1500 ly from the left edge, which lies at 1000.
        if (c.shape == GalaxyShape::Image) {
            for (const TStars& s : map().stars)
                ASSERT_LT(s.x, 1000 + 1500) << s.x;
        }
        // Compares each pair once, 300 x 299 / 2 = 44,850 of them. The coordinates are 16-bit
        // unsigned and are widened to int before the subtraction, so a negative difference does
        // not wrap.
        if (c.shape == GalaxyShape::Ellipse) {
            for (std::size_t i = 0; i < map().stars.size(); ++i)
                for (std::size_t j = i + 1; j < map().stars.size(); ++j)
                    ASSERT_GE(std::hypot(map().stars[i].x - map().stars[j].x,
                                         map().stars[i].y - map().stars[j].y),
                              40.0);
        }
    }
    // Past what random draws place, the wizard says how many it set on the
    // lattice.
    startWithMap();
    runNew([&](TNewDialog& w) {
        // 3680 stars on 6,000,000 square ly leave about 1,630 for each, against about 1,386 in the
        // densest lattice 40 ly apart. There is room, but not enough for random placing alone.
        prefabPage(w, "3000", "2000", "3680", static_cast<int>(GalaxyShape::Rectangle));
        w.inMinDistance->setText("40");
        w.BitBtn7->click();
    });
    ASSERT_EQ(map().starCount(), 3680);
    // The count may carry commas for thousands but cannot begin with 0, so a message about no
    // stars at all would fail.
    EXPECT_TRUE(QRegularExpression("^[1-9][0-9,]* of the stars set on a lattice to fit 40 ly apart$")
                    .match(dialogs.lastText())
                    .hasMatch())
        << dialogs.lastText().toStdString();
    // ".." asks for the picture; a cancelled dialog keeps the name.
    startWithMap();
    // The answers to the two file dialogs, used in this order; the empty one stands for a
    // cancelled dialog.
    dialogs.files = {picture, QString()};
    runNew([&](TNewDialog& w) {
        prefabPage(w, "3000", "2000", "300", static_cast<int>(GalaxyShape::Image));
        w.bbMask->click();
        EXPECT_EQ(w.inMask->text(), picture);
        w.bbMask->click();
        EXPECT_EQ(w.inMask->text(), picture);
        w.BitBtn7->click();
    });
    EXPECT_EQ(map().starCount(), 300);
    // Each shape shows its own field only.
    startWithMap();
    runNew([&](TNewDialog& w) {
        // Ring is taken as the example: its hole field shows, while the fields of spiral, image
        // and singularities are hidden. The minimum distance stays, since it is not tied to one
        // shape.
        prefabPage(w, "3000", "2000", "300", static_cast<int>(GalaxyShape::Ring));
        EXPECT_FALSE(w.inHole->isHidden());
        EXPECT_TRUE(w.inArms->isHidden());
        EXPECT_TRUE(w.maskRow->isHidden());
        EXPECT_TRUE(w.tbNumSing->isHidden());
        EXPECT_FALSE(w.inMinDistance->isHidden());
        w.BitBtn9->click();
    });
}

// Negative counts pass the wizard's check and are not refused, unlike a count above 10000. The old
// stars go all the same.
TEST_F(NewDialogTest, NoStarsLeavesAnEmptyMap) {
    // The generator's rule: a count of 0 or less gives no stars.
    for (const char* count : {"0", "-1", "-500"}) {
        startWithMap();
        const Extent before = map().extent;
        runNew([&](TNewDialog& w) { prefab(w, "3000", "3000", count, 2); });
        EXPECT_EQ(dialogs.kinds(), QStringList{"modal"}) << count;
        EXPECT_EQ(map().starCount(), 0) << count;
        // The old map's extent stays, even though 3000 x 3000 was asked for. An empty universe, by
        // contrast, sets an extent of its own.
        EXPECT_EQ(map().extent, before) << count;
        EXPECT_EQ(map().mapHeader, "unknown territory") << count;
    }
}

// The question comes after Finish and before the map is replaced, so that Yes can still save the
// old stars. The expected lists give the dialogs in that order: wizard, question, header, file.
TEST_F(NewDialogTest, SaveQuestionWhenModified) {
    const struct {
        const char* what;
        bool modified;
        bool prefabPage;
        bool yes;
        QStringList shown;
    } cases[] = {
        {"not modified", false, true, false, {"modal"}},
        {"modified, No, empty universe", true, false, false, {"modal", "question"}},
        {"modified, No, prefab", true, true, false, {"modal", "question"}},
        {"modified, Yes, prefab", true, true, true, {"modal", "question", "modal", "save"}},
        {"modified, Yes, empty universe",
         true,
         false,
         true,
         {"modal", "question", "modal", "save"}},
    };
    for (const auto& c : cases) {
        startWithMap(c.modified);
        // The single answer for the save question. It stays unused when the map is not modified.
        dialogs.answers = {c.yes};
        const std::string saved = dir.file("saved.map");
        // The same file name serves each case, so a file saved by an earlier one would spoil the
        // check for its existence.
        std::filesystem::remove(saved);
        if (c.yes) {
            dialogs.files.push_back(QString::fromStdString(saved));
            // The header dialog of the save, after the wizard's own script.
            dialogs.modals.push_back(fillAndPress("inHeader", "kept", "Button1"));
        }
        // The wizard is the first modal: its script is put in front.
        dialogs.modals.push_front([&](QDialog& d) {
            auto& w = static_cast<TNewDialog&>(d);
            if (c.prefabPage)
                prefab(w, "500", "500", "10");
            else
                emptyUniverse(w, "500");
            return d.result();
        });
        // Called directly and not through runNew(), which appends its script to the queue; here
        // the wizard's script has to stand before the header dialog's.
        main().NewClick();
        EXPECT_EQ(dialogs.kinds(), c.shown) << c.what;
        // Entry 0 is the wizard, so the question is entry 1.
        if (c.modified) {
            EXPECT_EQ(dialogs.shown[1].text, "Do you want to save the changes on actual map?")
                << c.what;
        }
        EXPECT_EQ(std::filesystem::exists(saved), c.yes) << c.what;
        if (c.yes) {
            // Three stars are the old map; the new one has 10 or none, so a save made after the
            // replacement would show here.
            const MapContent back = readMapFile(saved);
            EXPECT_EQ(back.stars.size(), 3u) << c.what << ": the old map was saved";
        }
        EXPECT_EQ(titleText(), "Starloom -- unknown territory") << c.what;
    }
}

// None of these ways out replaces the map, so a modified one brings no save question and keeps its
// stars, its selection and its mark of unsaved changes.
TEST_F(NewDialogTest, CancelAndStampKeepTheMap) {
    const struct {
        const char* what;
        std::function<void(TNewDialog&)> work;
        int result;
    } cases[] = {
        {"Cancel on the first page", [](TNewDialog& w) { w.BitBtn3->click(); }, TNewDialog::Cancel},
        {"Cancel on the prefab page",
         [](TNewDialog& w) {
             choose(w.rg1, 1);
             w.BitBtn1->click();
             w.BitBtn9->click();
         },
         TNewDialog::Cancel},
        {"close box", [](TNewDialog& w) { w.reject(); }, TNewDialog::Cancel},
        {"stamp Finish",
         [](TNewDialog& w) {
             choose(w.rg1, 2);
             w.BitBtn1->click();
             w.BitBtn10->click();
         },
         TNewDialog::Yes},
    };
    for (const auto& c : cases) {
        // Modified in each case, since that is the state in which an unwanted save question or a
        // lost mark would show.
        startWithMap(true);
        map().mapHeader = "old map  ";
        EXPECT_EQ(runNew(c.work), c.result) << c.what;
        // Yes of the stamp page goes on into the stamp editor.
        const bool stamp = c.result == TNewDialog::Yes;
        // The editor opens as a second modal dialog, for which no script is queued.
        const QStringList modals = stamp ? QStringList{"modal", "modal"} : QStringList{"modal"};
        EXPECT_EQ(dialogs.kinds(), modals) << c.what;
        EXPECT_EQ(dialogs.lastText(), stamp ? "editStamp" : "New ..") << c.what;
        EXPECT_EQ(map().stars, someStars()) << c.what;
        EXPECT_TRUE(map().mapModified) << c.what;
        EXPECT_EQ(map().selection().size(), 2u) << c.what;
        // The title follows the header whatever the wizard's result, without
        // its trailing blanks, and marks the unsaved changes.
        EXPECT_EQ(titleText(), "Starloom -- old map") << c.what;
        EXPECT_TRUE(main().isWindowModified()) << c.what;
    }
}

// The first showing ends in Cancel, so the values are kept even when the wizard made nothing. The
// second one reads them back without setting anything.
TEST_F(NewDialogTest, FieldsKeepTheirValuesBetweenShowings) {
    start();
    runNew([](TNewDialog& w) {
        choose(w.rg1, 1);
        w.BitBtn1->click();
        w.inSizeX->setText("1200");
        choose(w.rgShape, 2);
        w.tbNumSing->setValue(3);
        w.BitBtn9->click();
    });
    runNew([this](TNewDialog& w) {
        // The page goes back to the first, while the choice made on it and the fields of the later
        // pages stay.
        EXPECT_EQ(page(), "p1");
        EXPECT_EQ(w.rg1->itemIndex(), 1);
        EXPECT_EQ(w.inSizeX->text(), "1200");
        EXPECT_EQ(w.rgShape->itemIndex(), 2);
        // The slider has to show without another click on the shape, since Singularities is still
        // the one selected.
        EXPECT_FALSE(w.tbNumSing->isHidden());
        EXPECT_EQ(w.tbNumSing->value(), 3);
        w.reject();
    });
}
