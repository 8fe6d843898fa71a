/*
 * Drives the names dialog, its selection dialog and the map-opening progress window inside a
 * started program, and checks them against files in a temporary folder. A names file is loaded
 * into the pool; showing the dialog loads it again, then scans a map and a text file for names the
 * pool lacks. Buttons and ticks change the pool in memory, "OK" writes it back and "Cancel"
 * returns to the file. The fixture's dialogs object answers modal dialogs and file dialogs from
 * queues and records what was shown, so an answer must be queued before the click that needs it.
 */
#include "names/uNames.h"

#include "map/MapFile.h"
#include "names/NamePool.h"
#include "names/StarterNames.h"
#include "names/uOpenMapProgress.h"
#include "names/uNamesSelect.h"
#include "support/ProgramFixture.h"
#include "util/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QStyle>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <set>

using namespace starloom;
using starloom::test::ProgramTest;

namespace {

struct Name {
    std::string name; // unpadded
    bool active = true;
    // Lets EXPECT_EQ compare whole vectors of names, so a wrong order fails a test just as a wrong
    // name or tick does.
    bool operator==(const Name&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Name.
// A failed comparison then reads "Vega"+ for an active name and "altair"- for an inactive one.
void PrintTo(const Name& n, std::ostream* os) {
    *os << '"' << n.name << '"' << (n.active ? "+" : "-");
}

// Builds the expected bytes of a names file: for each name the text padded to 40 characters, then
// one byte, 1 for active and 0 for inactive. Three names make 3 * 41 = 123 bytes. The flag is
// appended as a char, not as a C string, so the zero byte is really stored.
std::string namesFileBytes(const std::vector<Name>& names) {
    std::string bytes;
    for (const Name& n : names)
        bytes += completeName(n.name) + (n.active ? '\1' : '\0');
    return bytes;
}

// Makes one star per name, in the given order, names repeated as given. The x coordinate grows
// with the index, so no two stars share a place: the third one stands at 1002, 1000.
std::vector<TStars> starsNamed(const std::vector<std::string>& names) {
    std::vector<TStars> stars(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        stars[i].x = static_cast<std::uint16_t>(1000 + i);
        stars[i].y = 1000;
        stars[i].starType = 1;
        stars[i].name = names[i];
    }
    return stars;
}

// Deliberately not in the order of the pool, which lists altair, Deneb, Vega. A names file that
// still equals namesFileBytes(kPool) has therefore not been rewritten from the pool.
const std::vector<Name> kPool = {{"Vega", true}, {"altair", false}, {"Deneb", true}};

class NamesDialogTest : public ProgramTest {
protected:
    // The program appends file names directly to its folder paths, so both folders need the
    // trailing slash.
    std::string programDir() const { return dir.file("program") + "/"; }
    std::string mapDir() const { return dir.file("maps") + "/"; }

    // Replaces any earlier names file. Tests that call startWith() in a loop rely on this, as the
    // temporary folder lives as long as the test and an "OK" of the last round may have changed
    // the file.
    void writeNamesFile(const std::vector<Name>& names) {
        std::filesystem::create_directories(programDir());
        dir.write("program/names.sl", namesFileBytes(names));
    }
    // Writes a map into the folder the dialog lists. The name must carry its extension, and the
    // file stays there for later rounds of a loop unless the same name is written again.
    std::string writeMap(const std::string& name, const std::vector<std::string>& starNames) {
        std::filesystem::create_directories(mapDir());
        const std::string path = mapDir() + name;
        writeMapFile(path, "names", starsNamed(starNames));
        return path;
    }
    // The program with a names file and a map folder.
    void startWith(const std::vector<Name>& pool = kPool) {
        // The names file has to be there before start(), which loads the pool from it. The map
        // folder path can only be set afterwards, on the new program, and must be set before the
        // dialog is shown.
        writeNamesFile(pool);
        std::filesystem::create_directories(mapDir());
        start();
        program->paths.mapDir = mapDir();
    }
    TNames& names() { return *program->names; }
    NamePool& pool() { return program->namePool; }
    void show() {
        // Forgets messages from the start or from earlier steps, so the checks after show() see
        // only what showing and later actions brought up.
        dialogs.shown.clear();
        names().FormShow();
    }

    // The pool in its own order with the padding removed, ready to compare with lists written by
    // hand.
    std::vector<Name> poolNow() const {
        std::vector<Name> out;
        for (const NameEntry& e : program->namePool.entries())
            out.push_back({trimControl(e.name), e.active});
        return out;
    }
    // What the tick list shows, in its order.
    std::vector<Name> ticks() {
        std::vector<Name> out;
        for (int i = 0; i < names().cbNames->count(); ++i) {
            const QListWidgetItem* item = names().cbNames->item(i);
            // Has the same form as poolNow(), so that comparing the two proves that the list and
            // the pool agree in names, order and ticks.
            out.push_back({item->text().toStdString(), item->checkState() == Qt::Checked});
        }
        return out;
    }
    QStringList mapItems() {
        QStringList items;
        for (int i = 0; i < names().cbMaps->count(); ++i)
            items << names().cbMaps->itemText(i);
        return items;
    }
    std::string file(const std::string& name) const { return TempDir::read(dir.file(name)); }
    // The number of names and the number of active ones in one string: "3/2" for kPool, where
    // altair is inactive.
    QString counts() { return names().lTotal->text() + "/" + names().lSel->text(); }

    using TempDir = starloom::test::TempDir;
};

// A modal script for the selection dialog: ticks the named rows and presses
// the button.
std::function<int(QDialog&)> tickAndPress(std::set<QString> tick, QString button) {
    // Captures by copy, because the script runs later, when the click opens the dialog and the
    // arguments of this function are gone.
    return [=](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("cbSel");
        // An ASSERT cannot stand here, since it returns without a value and this lambda returns an
        // int. The check is therefore recorded first and the missing list handled by an early
        // return.
        EXPECT_NE(list, nullptr);
        if (!list)
            return dialog.result();
        for (int i = 0; i < list->count(); ++i)
            if (tick.count(list->item(i)->text()))
                list->item(i)->setCheckState(Qt::Checked);
        // The button closes the dialog and sets its result, which the script then hands back as
        // the outcome of the modal run.
        dialog.findChild<QPushButton*>(button)->click();
        return dialog.result();
    };
}

} // namespace

TEST_F(NamesDialogTest, ControlsCaptionsAndHints) {
    startWith();
    TNames& n = names();
    // The progress only while names are added, never on its own: no timer
    // of the dialog's waits to show it.
    for (const QTimer* timer : n.pdAddNames->findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(n.windowTitle(), "Names");
    EXPECT_EQ(n.size(), n.minimumSize());
    EXPECT_GE(n.width(), 436);
    EXPECT_GE(n.height(), 377);
    EXPECT_FALSE(n.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    const std::pair<const char*, const char*> buttons[] = {
        {"bbMapGetAll", "get all"}, {"bbMapSelect", "select"}, {"bbTxtGetAll", "get all"},
        {"bbTxtSelect", "select"},  {"bbSingleName", "enter"}, {"bbSelAll", "sel all"},
        {"bbselNone", "sel none"},  {"export", "export"},      {"bbOK", "OK"},
        {"bbCancel", "Cancel"},
    };
    for (const auto& [name, caption] : buttons) {
        auto* b = n.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), caption) << name;
        // Qt makes push buttons in a dialog auto-default, so Enter in a line edit could press one
        // of them. The fields handle Enter themselves, so each button must have this turned off.
        EXPECT_FALSE(b->autoDefault()) << name;
    }
    EXPECT_EQ(n.exportButton->toolTip(), "export to exportedNames.txt");
    EXPECT_EQ(n.cbNewActive->text(), "new names are active");
    EXPECT_TRUE(n.cbNewActive->isChecked());
    EXPECT_TRUE(n.cbMaps->isEditable());
    // The width of the name field in the file, so a typed name cannot outgrow its record.
    EXPECT_EQ(n.inSingleName->maxLength(), 40);
    EXPECT_NE(n.findChild<QToolButton*>("SpeedButton1"), nullptr);
    EXPECT_EQ(n.info->title(), "Saving names");
    EXPECT_TRUE(n.info->isHidden());
    EXPECT_EQ(n.ProgressBar1->maximum(), 1000);
    QStringList groups;
    for (const QGroupBox* g : n.findChildren<QGroupBox*>())
        groups << g->title();
    // findChildren returns the children in the order they were added to their parents, so this
    // list also depends on the order in which the dialog creates its group boxes.
    EXPECT_EQ(groups, (QStringList{"grab names from map ..", "load names from txt-file ..",
                                   "enter a single name ..", "stats ..", "Saving names"}));

    TnamesSelect& s = *program->namesSelect;
    EXPECT_EQ(s.windowTitle(), "select names");
    EXPECT_EQ(s.size(), QSize(256, 295));
    EXPECT_EQ(s.BitBtn1->text(), "sel all/none");
    EXPECT_EQ(s.bbOK->text(), "OK");
    EXPECT_EQ(s.bbCancel->text(), "Cancel");
}

TEST_F(NamesDialogTest, ShowingListsTheMapsAndStartsFromTheFile) {
    startWith();
    writeMap("beta.map", {"Vega", "Rigel", "Rigel", "vega"});
    writeMap("Alpha.map", {"Sirius"});
    writeMap("gamma.map", {"Vega"});
    dir.write("maps/upper.MAP", "listed on Windows only");
    dir.write("maps/notes.txt", "not listed");
    // This name is only in memory. Showing the dialog loads the file again and must drop it, which
    // is why the pool below has three names and not four.
    pool().addName("Unsaved", true);

    show();
#ifdef _WIN32
    // Windows file names take any letter case.
    EXPECT_EQ(mapItems(), (QStringList{"Alpha", "beta", "gamma", "upper"}));
#else
    EXPECT_EQ(mapItems(), (QStringList{"Alpha", "beta", "gamma"}));
#endif
    // Showing selects the first map of the list and scans it. Alpha holds only Sirius, which the
    // pool lacks, hence the one new name further down.
    EXPECT_EQ(names().cbMaps->currentText(), "Alpha");
    // The pool sorts without regard to letter case: altair comes before Deneb, although a plain
    // byte comparison would put capitals first.
    EXPECT_EQ(poolNow(), (std::vector<Name>{{"altair", false}, {"Deneb", true}, {"Vega", true}}));
    EXPECT_EQ(ticks(), poolNow());
    EXPECT_EQ(counts(), "3/2");
    EXPECT_EQ(names().l1->text(), "1 new names found");
    EXPECT_TRUE(names().bbMapGetAll->isEnabled());
    // No text file was named, so the text side finds nothing and its buttons stay off, without a
    // message.
    EXPECT_EQ(names().l2->text(), "0 new names found");
    EXPECT_FALSE(names().bbTxtGetAll->isEnabled());
    EXPECT_FALSE(names().bbSingleName->isEnabled());
    EXPECT_TRUE(dialogs.shown.empty());

    // Choosing a map rescans: a name twice is found once, other letter case
    // is another name; a map whose names are all in the pool finds none.
    names().cbMaps->setCurrentIndex(1);
    EXPECT_EQ(names().l1->text(), "2 new names found");
    // An ASSERT, because the next lines index the list. The found names are held padded to the
    // full field, like the names of the pool.
    ASSERT_EQ(names().mapNewNames.size(), 2u);
    EXPECT_EQ(names().mapNewNames[0], completeName("Rigel"));
    EXPECT_EQ(names().mapNewNames[1], completeName("vega"));
    names().cbMaps->setCurrentIndex(2);
    EXPECT_EQ(names().l1->text(), "0 new names found");
    EXPECT_FALSE(names().bbMapGetAll->isEnabled());
    EXPECT_FALSE(names().bbMapSelect->isEnabled());
}

TEST_F(NamesDialogTest, MapListFollowsTheOrderOfTheFileNames) {
    // Blank and '-' sort before '.', so a name that extends another comes
    // first, as the folder lists the files.
    startWith();
    for (const char* file : {"Alpha.map", "alpha-b.map", "Alpha 2.map"})
        writeMap(file, {"Vega"});
    show();
    // The extension takes part in the comparison. Sorting the bare names instead would put "Alpha"
    // first, as it is the beginning of "Alpha 2".
    EXPECT_EQ(mapItems(), (QStringList{"Alpha 2", "alpha-b", "Alpha"}));
    EXPECT_EQ(names().cbMaps->currentText(), "Alpha 2");
}

// No map, no scan, no message: not on opening, nor after the actions that
// scan again.
TEST_F(NamesDialogTest, MapFolderWithoutMaps) {
    const struct {
        const char* what;
        std::function<void(TNames&)> act;
        const char* counts;
    } cases[] = {
        {"opening", [](TNames&) {}, "3/2"},
        {"get all", [](TNames& n) { n.bbTxtGetAll->click(); }, "4/3"},
        {"enter", [](TNames& n) {
             n.inSingleName->setText("Typed");
             n.bbSingleName->click();
         }, "4/3"},
        {"enter in the path", [](TNames& n) { emit n.inTxtPath->returnPressed(); }, "3/2"},
    };
    for (const auto& c : cases) {
        // Each case gets a new program and a fresh names file, so a name added by one case does
        // not raise the counts of the next.
        startWith();
        // Filled in before show(), so that Nova is already found when the case acts. "get all"
        // then adds it as active and takes the counts from 3/2 to 4/3.
        names().inTxtPath->setText(QString::fromStdString(dir.write("list.txt", "Nova\r\n")));
        show();
        c.act(names());
        EXPECT_EQ(names().cbMaps->count(), 0) << c.what;
        EXPECT_EQ(names().cbMaps->currentText(), "") << c.what;
        EXPECT_EQ(dialogs.kinds(), QStringList{}) << c.what << ": " << dialogs.lastText().toStdString();
        EXPECT_EQ(names().l1->text(), "0 new names found") << c.what;
        EXPECT_FALSE(names().bbMapGetAll->isEnabled()) << c.what;
        EXPECT_FALSE(names().bbMapSelect->isEnabled()) << c.what;
        EXPECT_EQ(counts(), c.counts) << c.what;
    }
}

TEST_F(NamesDialogTest, AnUnreadableMapKeepsTheLastScan) {
    startWith();
    writeMap("good.map", {"Nova", "Pulsar"});
    show();
    ASSERT_EQ(names().l1->text(), "2 new names found");
    // The broken maps are cut from a valid one, so that their length is the one thing wrong with
    // them: one ends within the header, the other loses the last 50 bytes, which belong to the
    // name table.
    const std::string good = TempDir::read(mapDir() + "good.map");
    const struct {
        const char* what;
        const char* typed;
        std::string bytes; // written as typed + ".map"; empty: no file
    } cases[] = {
        {"no such map", "missing", ""},
        {"shorter than its header", "short", good.substr(0, 60)},
        {"shorter than its name table", "cut", good.substr(0, good.size() - 50)},
    };
    // All cases run in the same open dialog without a good scan in between. The two names found at
    // first must thus outlast each failure, not just the first one.
    for (const auto& c : cases) {
        if (!c.bytes.empty())
            dir.write("maps/" + std::string(c.typed) + ".map", c.bytes);
        dialogs.shown.clear();
        // Changing the text is enough to start the scan; no Enter and no choice from the list is
        // needed.
        names().cbMaps->setEditText(c.typed);
        EXPECT_EQ(dialogs.kinds(), QStringList{"message"}) << c.what;
        EXPECT_TRUE(dialogs.lastText().startsWith("Unable to scan for new names\n\n")) << c.what;
        EXPECT_TRUE(dialogs.lastText().contains(QString(c.typed) + ".map")) << c.what;
        EXPECT_EQ(names().l1->text(), "2 new names found") << c.what;
        EXPECT_TRUE(names().bbMapGetAll->isEnabled()) << c.what;
    }
}

namespace {
// Counts how often a widget was shown.
struct ShowCounter : QObject {
    int shown = 0;
    // Returning false passes the event on, so the watched widget still behaves as usual. Counting
    // is needed because the progress is hidden again by the time the click returns.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            ++shown;
        return false;
    }
};
} // namespace

// A large "get all" shows its progress; a small one passes without.
TEST_F(NamesDialogTest, GetAllOfManyNamesShowsItsProgress) {
    const struct {
        std::size_t count;
        int shown;
    } cases[] = {{3, 0}, {TNames::kNamesWithProgress, 1}};
    // One case lies well below the limit and one exactly on it, so kNamesWithProgress itself must
    // already show the progress.
    for (const auto& c : cases) {
        startWith();
        std::string text;
        for (std::size_t i = 0; i < c.count; ++i)
            text += "Name " + std::to_string(i) + "\r\n";
        names().inTxtPath->setText(QString::fromStdString(dir.write("many.txt", text)));
        show();
        ASSERT_EQ(names().txtNewNames.size(), c.count);
        // Created after startWith(), so it watches the progress dialog of the current program. Qt
        // removes the filter by itself when the counter goes out of scope.
        ShowCounter counter;
        names().pdAddNames->installEventFilter(&counter);
        names().bbTxtGetAll->click();
        EXPECT_EQ(counter.shown, c.shown) << c.count;
        EXPECT_FALSE(names().pdAddNames->isVisible()) << c.count;
        // None of the generated names is in kPool, so all of them are added: three names from the
        // text make a pool of six.
        EXPECT_EQ(pool().count(), static_cast<std::int32_t>(c.count + kPool.size())) << c.count;
        EXPECT_EQ(names().cbNames->count(), pool().count()) << c.count;
        EXPECT_EQ(names().l2->text(), "0 new names found") << c.count;
    }
}

TEST_F(NamesDialogTest, GetAllAddsActiveOrNot) {
    for (const bool fromMap : {true, false}) {
        for (const bool active : {true, false}) {
            const std::string what =
                std::string(fromMap ? "map" : "text") + (active ? ", active" : ", inactive");
            startWith();
            // In the text rounds the map holds only Vega, which the pool has. In the map rounds
            // the text file offers the same two new names, and they must vanish from its count
            // too: adding from one source rescans both.
            writeMap("m.map", fromMap ? std::vector<std::string>{"Nova", "Vega", "Pulsar"}
                                      : std::vector<std::string>{"Vega"});
            names().inTxtPath->setText(
                QString::fromStdString(dir.write("list.txt", "Nova\r\nPulsar  \r\nVega\r\n")));
            show();
            names().cbNewActive->setChecked(active);
            ASSERT_EQ((fromMap ? names().l1 : names().l2)->text(), "2 new names found") << what;
            (fromMap ? names().bbMapGetAll : names().bbTxtGetAll)->click();

            EXPECT_EQ(poolNow(), (std::vector<Name>{{"altair", false},
                                                    {"Deneb", true},
                                                    {"Nova", active},
                                                    {"Pulsar", active},
                                                    {"Vega", true}}))
                << what;
            EXPECT_EQ(ticks(), poolNow()) << what;
            // The pool starts with two active names of three. Two new ones make 5/4 when they come
            // in active and 5/2 when they do not.
            EXPECT_EQ(counts(), active ? "5/4" : "5/2") << what;
            for (QLabel* found : {names().l1, names().l2})
                EXPECT_EQ(found->text(), "0 new names found") << what;
            EXPECT_FALSE(names().bbMapGetAll->isEnabled()) << what;
            EXPECT_FALSE(names().bbTxtSelect->isEnabled()) << what;
            EXPECT_TRUE(names().mapNewNames.empty() && names().txtNewNames.empty()) << what;
            // Nothing is written before "OK".
            EXPECT_EQ(file("program/names.sl"), namesFileBytes(kPool)) << what;
        }
    }
}

TEST_F(NamesDialogTest, SelectAddsTheTickedNames) {
    const struct {
        const char* what;
        std::set<QString> tick;
        const char* button;
        std::vector<std::string> added;
        const char* found; // l1 afterwards
    } cases[] = {
        {"two of five, OK", {"beta", "Echo"}, "bbOK", {"beta", "Echo"}, "3 new names found"},
        {"two of five, Cancel", {"beta", "Echo"}, "bbCancel", {}, "5 new names found"},
        {"none ticked, OK", {}, "bbOK", {}, "5 new names found"},
    };
    for (const auto& c : cases) {
        // With an empty pool, all five names of the map are new and the counts show only what the
        // selection added.
        startWith({});
        writeMap("m.map", {"delta", "Echo", "alpha", "Charlie", "beta"});
        show();
        names().cbNewActive->setChecked(false);
        QStringList offered;
        // The script refers to locals by reference. That works because it runs within the click
        // below, while offered and c still exist.
        dialogs.modals.push_back([&](QDialog& d) {
            auto* list = d.findChild<QListWidget*>("cbSel");
            for (int i = 0; i < list->count(); ++i) {
                offered << list->item(i)->text();
                EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked) << c.what;
            }
            return tickAndPress(c.tick, c.button)(d);
        });
        names().bbMapSelect->click();
        // Offered in alphabetical order without regard to letter case, not in the order of the
        // stars on the map.
        EXPECT_EQ(offered, (QStringList{"alpha", "beta", "Charlie", "delta", "Echo"})) << c.what;
        EXPECT_EQ(dialogs.kinds(), QStringList{"modal"}) << c.what;
        EXPECT_EQ(dialogs.lastText(), "select names") << c.what;
        std::vector<Name> expected;
        // The names in "added" have to be listed in pool order, since they are compared with
        // poolNow() as they stand. They are inactive because the box for new names was cleared
        // above.
        for (const std::string& name : c.added)
            expected.push_back({name, false});
        EXPECT_EQ(poolNow(), expected) << c.what;
        EXPECT_EQ(names().l1->text(), c.found) << c.what;
        EXPECT_EQ(counts(), QString::number(expected.size()) + "/0") << c.what;
        // The selection dialog does not empty the found list; the rescan does.
        EXPECT_EQ(names().mapNewNames.size(), 5 - c.added.size()) << c.what;
    }
}

TEST_F(NamesDialogTest, SelectOffersTheTextFileNames) {
    startWith();
    names().inTxtPath->setText(QString::fromStdString(dir.write("t.txt", "Zulu\nyankee\nVega\n")));
    show();
    dialogs.modals.push_back(tickAndPress({"Zulu"}, "bbOK"));
    names().bbTxtSelect->click();
    // 2 stands for the names of the text file and 1 for those of the map. The selection dialog
    // reads this to know which list to offer.
    EXPECT_EQ(names().selectSource, 2);
    // The pool ignores letter case when it sorts, so Zulu follows Vega at the end. Vega itself was
    // never offered, as the pool already has it, and yankee is the one name left to find.
    EXPECT_EQ(poolNow().back(), (Name{"Zulu", true}));
    EXPECT_EQ(names().l2->text(), "1 new names found");
}

TEST_F(NamesDialogTest, SelAllNoneOfTheSelectionDialog) {
    startWith({});
    writeMap("m.map", {"a", "b", "c"});
    show();
    // FormShow() is called directly here, without the "select" button that normally chooses the
    // source, so the source has to be set by hand first.
    names().selectSource = 1;
    TnamesSelect& s = *program->namesSelect;
    s.FormShow();
    auto ticked = [&] {
        QString marks;
        for (int i = 0; i < s.cbSel->count(); ++i)
            marks += s.cbSel->item(i)->checkState() == Qt::Checked ? 'x' : '.';
        return marks;
    };
    s.cbSel->item(1)->setCheckState(Qt::Checked);
    // The button clears the ticks only when every row is ticked. A partly ticked list, as in the
    // first step, becomes fully ticked.
    const std::pair<const char*, const char*> steps[] = {{".x.", "xxx"}, {"xxx", "..."}};
    for (const auto& [before, after] : steps) {
        EXPECT_EQ(ticked(), before);
        s.BitBtn1->click();
        EXPECT_EQ(ticked(), after);
    }
    // Shown again, nothing is ticked.
    s.BitBtn1->click();
    s.FormShow();
    EXPECT_EQ(ticked(), "...");
}

TEST_F(NamesDialogTest, SingleNames) {
    const struct {
        const char* what;
        QString typed;
        bool byEnterKey;
        bool added;
    } cases[] = {
        {"new name", "Nova", false, true},
        {"new name by Enter", "Nova", true, true},
        {"in the pool", "Vega", false, false},
        {"in the pool but for trailing blanks, by Enter", "Vega  ", true, false},
        {"other letter case", "vega", false, true},
        {"leading blank is kept", " Vega", false, true},
        {"empty, by Enter", "", true, false},
    };
    for (const auto& c : cases) {
        startWith();
        // A map without stars, so that the scan succeeds and finds nothing.
        writeMap("quiet.map", {});
        show();
        names().inSingleName->setText(c.typed);
        // The button follows the field, but Enter reaches the dialog even when the field is empty.
        // The last case proves that this adds nothing.
        EXPECT_EQ(names().bbSingleName->isEnabled(), !c.typed.isEmpty()) << c.what;
        if (c.byEnterKey)
            QTest::keyClick(names().inSingleName, Qt::Key_Return);
        else
            names().bbSingleName->click();
        // A name is known by its padded form. "Vega  " is padded to the same 40 characters as
        // "Vega" and is not added again, while "vega" and " Vega" differ and make a fourth name.
        EXPECT_EQ(pool().count(), c.added ? 4 : 3) << c.what;
        if (c.added) {
            EXPECT_TRUE(pool().containsExactly(completeName(c.typed.toStdString()))) << c.what;
        }
        EXPECT_EQ(counts(), c.added ? "4/3" : "3/2") << c.what;
        // The field is emptied whether the name was added or was already in the pool.
        EXPECT_EQ(names().inSingleName->text(), "") << c.what;
        EXPECT_FALSE(names().bbSingleName->isEnabled()) << c.what;
        EXPECT_EQ(ticks().size(), pool().entries().size()) << c.what;
        EXPECT_TRUE(dialogs.shown.empty()) << c.what;
    }
}

TEST_F(NamesDialogTest, ATypedNameTheCodePageLacksIsRefused) {
    for (const bool byEnterKey : {false, true}) {
        startWith();
        writeMap("quiet.map", {});
        show();
        dialogs.shown.clear();
        const QString typed = QStringLiteral("\u03A9mega");
        names().inSingleName->setText(typed);
        if (byEnterKey)
            QTest::keyClick(names().inSingleName, Qt::Key_Return);
        else
            names().bbSingleName->click();
        EXPECT_EQ(pool().count(), 3);
        // An ASSERT, because the text of the last message is read next.
        ASSERT_EQ(dialogs.kinds(), QStringList{"message"});
        EXPECT_TRUE(dialogs.lastText().contains(typed)) << dialogs.lastText().toStdString();
        // Left in the field to be mended.
        EXPECT_EQ(names().inSingleName->text(), typed);
        // A letter of the code page goes in as its byte.
        dialogs.shown.clear();
        names().inSingleName->setText(QStringLiteral("\u00C4gir"));
        names().bbSingleName->click();
        // The letter becomes the single byte C4. The hex escape in the literal ends there because
        // "g" is not a hex digit; a following letter from a to f would be taken into it.
        EXPECT_TRUE(pool().containsExactly(completeName("\xc4gir")));
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST_F(NamesDialogTest, TicksAndSelAllNone) {
    startWith();
    show();
    // A tick goes to the pool and the counts at once, without "OK". Row and pool index agree,
    // since the list shows the pool in its order.
    names().cbNames->item(0)->setCheckState(Qt::Checked); // altair
    EXPECT_TRUE(pool().entries()[0].active);
    EXPECT_EQ(counts(), "3/3");
    names().bbselNone->click();
    EXPECT_EQ(counts(), "3/0");
    EXPECT_EQ(ticks(), (std::vector<Name>{{"altair", false}, {"Deneb", false}, {"Vega", false}}));
    names().bbSelAll->click();
    EXPECT_EQ(counts(), "3/3");
    EXPECT_EQ(pool().activeCount(), 3);
}

TEST_F(NamesDialogTest, OkSavesAndCancelDiscards) {
    for (const bool ok : {true, false}) {
        startWith();
        show();
        // Row 2 is Vega only until Nova is added, which sorts before it and moves it to row 3. The
        // tick must therefore be cleared first.
        names().cbNames->item(2)->setCheckState(Qt::Unchecked); // Vega
        names().inSingleName->setText("Nova");
        names().bbSingleName->click();
        (ok ? names().bbOK : names().bbCancel)->click();
        EXPECT_EQ(names().result(), ok ? QDialog::Accepted : QDialog::Rejected);

        const std::vector<Name> edited = {
            {"altair", false}, {"Deneb", true}, {"Nova", true}, {"Vega", false}};
        const std::vector<Name> inFile = {{"altair", false}, {"Deneb", true}, {"Vega", true}};
        EXPECT_EQ(poolNow(), ok ? edited : inFile) << ok;
        // "OK" writes the names in pool order, whereas "Cancel" leaves the file in the order of
        // kPool. That is why the pool is compared with inFile but the file with kPool.
        EXPECT_EQ(file("program/names.sl"), namesFileBytes(ok ? edited : kPool)) << ok;
        // The free names follow at once: the active names of the pool.
        std::set<std::string> free;
        for (const std::int32_t p : pool().freeNames())
            free.insert(trimControl(pool().entries()[static_cast<std::size_t>(p)].name));
        // No map is open, so no star uses up a name and the free names are just the active ones.
        // Vega drops out on "OK", as its tick was cleared.
        const std::set<std::string> active =
            ok ? std::set<std::string>{"Deneb", "Nova"} : std::set<std::string>{"Deneb", "Vega"};
        EXPECT_EQ(free, active) << ok;

        // Shown again, the dialog starts from the file.
        show();
        EXPECT_EQ(ticks(), ok ? edited : inFile) << ok;
    }
}

TEST_F(NamesDialogTest, EscapeIsCancel) {
    startWith();
    writeMap("quiet.map", {});
    dialogs.modals.push_back([](QDialog& d) {
        d.findChild<QPushButton*>("bbselNone")->click();
        // Qt calls reject() when Escape is pressed in a dialog, so this takes the same way out.
        // The script has cleared all ticks before, and the two active names below show that the
        // pool was restored.
        d.reject();
        return d.result();
    });
    main().NamesClick();
    EXPECT_EQ(dialogs.kinds(), QStringList{"modal"});
    EXPECT_EQ(dialogs.lastText(), "Names");
    EXPECT_EQ(names().result(), QDialog::Rejected);
    EXPECT_EQ(pool().activeCount(), 2);
    EXPECT_EQ(pool().freeNames().size(), 2u);
}

TEST_F(NamesDialogTest, FailuresOfTheNamesFile) {
    // A file that ends inside a record: the whole records stay, the user is told.
    startWith();
    // Four bytes do not fill a record of 41, so the file ends in the middle of the fourth one. The
    // three before it are whole and must still be loaded.
    dir.write("program/names.sl", namesFileBytes(kPool) + "Half");
    show();
    ASSERT_EQ(dialogs.kinds(), QStringList{"error"});
    EXPECT_TRUE(dialogs.lastText().contains("names.sl")) << dialogs.lastText().toStdString();
    EXPECT_EQ(pool().count(), 3);
    EXPECT_EQ(ticks().size(), 3u);

    // A save that cannot write still closes the dialog, and names can be drawn.
    program->paths.programDir = dir.file("no/such/folder") + "/";
    // Clears the message about the broken file, so the one expected below can only come from the
    // failed save.
    dialogs.shown.clear();
    names().bbOK->click();
    EXPECT_EQ(dialogs.kinds(), QStringList{"error"});
    EXPECT_EQ(names().result(), QDialog::Accepted);
    EXPECT_EQ(pool().freeNames().size(), 2u);
}

TEST_F(NamesDialogTest, Export) {
    const struct {
        const char* what;
        std::vector<Name> pool;
        bool folderExists;
    } cases[] = {
        {"names, inactive ones too", kPool, true},
        {"empty pool", {}, true},
        {"no program folder", kPool, false},
    };
    for (const auto& c : cases) {
        startWith(c.pool);
        show();
        // The folder is changed after show(), so loading still works and only the export fails.
        if (!c.folderExists)
            program->paths.programDir = dir.file("gone") + "/";
        dialogs.shown.clear();
        names().exportButton->click();
        ASSERT_EQ(dialogs.kinds(), QStringList{"message"}) << c.what;
        if (!c.folderExists) {
            EXPECT_EQ(dialogs.lastText(), "an error occured while exporting names") << c.what;
            // Nothing was written, so there is no file to compare.
            continue;
        }
        EXPECT_EQ(dialogs.lastText(), "Names have been written to " +
                                          QString::fromStdString(programDir()) +
                                          "exportedNames.txt")
            << c.what;
        std::string expected;
        for (const NameEntry& e : pool().entries())
            expected += e.name + "\r\n";
        EXPECT_EQ(file("program/exportedNames.txt"), expected) << c.what;
        // Names are exported with their padding: 40 characters and a line end of two make 42 bytes
        // each, 126 for the three names of kPool.
        EXPECT_EQ(expected.size(), c.pool.size() * 42) << c.what;
    }
}

TEST_F(NamesDialogTest, TextFileByBrowsingOrEnter) {
    startWith();
    show();
    const QString path = QString::fromStdString(dir.write("n.txt", "\r\nNova\r\n"));
    // One queued path answers one file dialog. With none left, as at the second click below, the
    // dialog counts as cancelled.
    dialogs.files.push_back(path);
    names().SpeedButton1->click();
    EXPECT_EQ(names().inTxtPath->text(), path);
    EXPECT_EQ(names().l2->text(), "1 new names found"); // the empty line names nothing
    const FileDialogSpec& spec = dialogs.fileSpecs.at(0);
    EXPECT_EQ(spec.filter, "Text-files (*.txt)|*.txt");
    EXPECT_EQ(spec.defaultExtension, "txt");

    // A cancelled browse keeps the path and rescans; a missing file finds none.
    dir.write("n.txt", "Nova\r\nPulsar\r\nQuasar\r\n");
    names().SpeedButton1->click();
    EXPECT_EQ(names().l2->text(), "3 new names found");
    names().inTxtPath->setText(QString::fromStdString(dir.file("missing.txt")));
    QTest::keyClick(names().inTxtPath, Qt::Key_Return);
    EXPECT_EQ(names().l2->text(), "0 new names found");
    EXPECT_FALSE(names().bbTxtGetAll->isEnabled());
}

TEST_F(NamesDialogTest, MenuOpensTheDialogModally) {
    startWith();
    dialogs.modals.push_back([](QDialog& d) {
        d.findChild<QPushButton*>("bbOK")->click();
        return d.result();
    });
    main().actNamesDialog->trigger();
    // The map folder holds no maps: nothing to complain about.
    EXPECT_EQ(dialogs.kinds(), (QStringList{"modal"}));
    EXPECT_EQ(dialogs.shown[0].text, "Names");
}

// ---- the pool at start and at an open ----

TEST_F(NamesDialogTest, FirstLoadLeavesOutTheNamesOfTheStartMap) {
    // Four names, Rigel inactive and the others active by default. Of these only Deneb and Mira
    // stay free: Rigel is not active, and Vega is taken by the star "vega".
    writeNamesFile({{"Vega"}, {"Deneb"}, {"Rigel", false}, {"Mira"}});
    const std::string mapFile = dir.file("start.map");
    writeMapFile(mapFile, "start", starsNamed({"vega", "Sirius"}));
    start({QString::fromStdString(mapFile)});
    EXPECT_EQ(pool().count(), 4);
    std::set<std::string> free;
    for (const std::int32_t p : pool().freeNames())
        free.insert(trimControl(pool().entries()[static_cast<std::size_t>(p)].name));
    // Letter case does not count when names in use are left out, unlike in the scan for new names,
    // where "vega" and "Vega" are two names.
    EXPECT_EQ(free, (std::set<std::string>{"Deneb", "Mira"}));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NamesDialogTest, ABrokenNamesFileAtStartIsReported) {
    writeNamesFile(kPool);
    // One stray byte after the last record is enough for the error. The three whole records are
    // loaded all the same.
    dir.write("program/names.sl", namesFileBytes(kPool) + "x");
    start();
    ASSERT_EQ(dialogs.kinds(), QStringList{"error"});
    EXPECT_EQ(pool().count(), 3);
}

TEST_F(NamesDialogTest, OpeningAMapMovesTheProgressWindow) {
    writeNamesFile({{"Vega"}, {"Deneb"}, {"Rigel"}});
    start();
    TopenMapProgress& progress = *program->openMapProgress;
    EXPECT_EQ(progress.windowTitle(), "opening map ..");
    EXPECT_EQ(progress.size(), QSize(317, 50));
    EXPECT_TRUE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(progress.windowType(), Qt::Tool);
    EXPECT_EQ(progress.pbProgress->maximum(), 1000);

    struct Seen {
        int value;
        bool windowShown;
        bool boxShown;
    };
    std::vector<Seen> seen;
    // Visibility is noted at the moment of each step, because both the window and the box are
    // hidden again once the open is done. QProgressBar sends this signal only when the value
    // really changes.
    QObject::connect(progress.pbProgress, &QProgressBar::valueChanged, [&](int value) {
        seen.push_back({value, progress.isVisible(), !program->names->info->isHidden()});
    });
    const std::string mapFile = dir.file("four.map");
    // With four stars the steps are 1000 / 4 = 250 apart. The star at index 0 sets 0, which the
    // bar already shows, so no signal comes for it.
    writeMapFile(mapFile, "four", starsNamed({"Deneb", "A", "B", "C"}));
    dialogs.files.push_back(QString::fromStdString(mapFile));
    main().OpenMapFileClick();

    // Returns the steps seen since the last call and empties the record, so that each open is
    // checked on its own.
    auto values = [&] {
        std::vector<int> out;
        for (const Seen& s : seen) {
            out.push_back(s.value);
            EXPECT_TRUE(s.windowShown && s.boxShown) << s.value;
        }
        seen.clear();
        return out;
    };
    // The bar starts at 0; the last star is not counted in.
    EXPECT_EQ(values(), (std::vector<int>{250, 500, 750}));
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(program->names->info->isHidden());
    EXPECT_EQ(pool().freeNames().size(), 2u); // Deneb is on the map

    // A map of one star sets the bar to 0 once.
    writeMapFile(mapFile, "one", starsNamed({"Rigel"}));
    dialogs.files.push_back(QString::fromStdString(mapFile));
    main().OpenMapFileClick();
    // The bar was left at 750 by the map before, so setting it to 0 is a change this time and is
    // seen.
    EXPECT_EQ(values(), (std::vector<int>{0}));
    EXPECT_EQ(pool().freeNames().size(), 2u);

    // A cancelled open rebuilds too.
    main().OpenMapFileClick();
    // The map of one star is still open, and its only step sets a bar that is already at 0. The
    // rebuild therefore leaves no trace here.
    EXPECT_EQ(values(), (std::vector<int>{}));
    EXPECT_EQ(pool().freeNames().size(), 2u);
}

TEST_F(NamesDialogTest, TheFirstStartWritesTheStarterNames) {
    starterNames = true;
    start();
    const std::string file = dir.file("program") + "/names.sl";
    ASSERT_TRUE(QFile::exists(QString::fromStdString(file)));
    // The namespace is needed: inside the fixture the plain name means the flag set above, not the
    // function that returns the list.
    EXPECT_EQ(pool().count(), static_cast<std::int32_t>(starloom::starterNames().size()));
    EXPECT_EQ(pool().activeCount(), pool().count());
    EXPECT_GE(pool().count(), 200);
    // Names that fit the field, each once, so a first galaxy is named.
    std::set<std::string> distinct;
    for (const NameEntry& entry : pool().entries()) {
        EXPECT_EQ(entry.name.size(), 40u);
        distinct.insert(trimControl(entry.name));
    }
    // Names that differ only in letter case would pass as distinct here, since the set compares
    // bytes.
    EXPECT_EQ(distinct.size(), pool().entries().size());
    // "Planet " is seven characters long. A drawn name that began with it would not come from the
    // starter names.
    EXPECT_NE(program->namePool.drawName(0).substr(0, 7), "Planet ");

    // An existing names file is the user's, even an empty one.
    program.reset();
    // The file now exists but has no records, and the starter names are still switched on. The
    // pool must stay empty, so it is the presence of the file that decides, not its content.
    QFile::resize(QString::fromStdString(file), 0);
    start();
    EXPECT_EQ(pool().count(), 0);
}

TEST_F(NamesDialogTest, LongNamesAndCountsShowWhole) {
    startWith();
    TNames& n = names();
    const QString longest = QStringLiteral("Alpha Centauri Proxima Toliman Rigil Ken");
    ASSERT_EQ(longest.size(), 40);
    n.l1->setText(QStringLiteral("100000 new names found"));
    n.show();
    // Lets Qt lay out the shown dialog first; the widths measured below are not final before that.
    QCoreApplication::processEvents();
    EXPECT_GE(n.l1->width(), n.l1->fontMetrics().horizontalAdvance(n.l1->text()));
    EXPECT_GE(n.l2->width(), n.l2->fontMetrics().horizontalAdvance("100000 new names found"));
    // Each row holds a tick box beside the name, so its width is added to that of the text. The
    // viewport is measured because it leaves out the frame and the scroll bar of the list.
    EXPECT_GE(n.cbNames->viewport()->width(),
              n.cbNames->fontMetrics().horizontalAdvance(longest) +
                  n.cbNames->style()->pixelMetric(QStyle::PM_IndicatorWidth));
}
