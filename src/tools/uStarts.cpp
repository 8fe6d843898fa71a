/*
 * Gathers a request from the fields, has homes chosen for it on a worker, and shows the figures of
 * each home with their spread. The optional result_ is the state that table, copy, save and chart
 * marking share: showResult fills it and clear empties it, and both hand the matching home stars
 * to the showHomes_ callback. Homes are indices into the map's star list, so star changes either
 * measure them anew or drop them. A generation counter, raised at each such change, lets a search
 * that ends late be recognised as belonging to an earlier map.
 */
#include "tools/uStarts.h"

#include "document/Document.h"
#include "document/WindowHost.h"
#include "map/MapFile.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "util/Files.h"
#include "util/Numbers.h"
#include "util/Text.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <random>
#include <variant>

namespace starloom {

namespace {

// The table's columns after player, ID and name, in the figures' order.
constexpr const char* kFigureCaptions[kStartFigures] = {
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "within R"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "within 2R"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "within 3R"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "nearest star"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "nearest home"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "territory"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "cool"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "warm"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "hot"),
};
// Runs parallel to the captions, and both are indexed by the number of the StartFigure: an entry
// moved in one array alone would explain the wrong column. The macro only marks the texts for
// translation; tr() looks them up when the headers are built, under the class name given here.
constexpr const char* kFigureHints[kStartFigures] = {
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "Other stars within one range of the home"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "Other stars within twice the range"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "Other stars within three times the range"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "Light-years to the nearest other star"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "Light-years to the nearest other home"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts",
                      "Stars nearer to this home than to any other; a star as near to several "
                      "homes counts a share to each"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "Stars of types 1 to 7 within twice the range"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "Stars of types 8 to 14 within twice the range"),
    QT_TRANSLATE_NOOP("starloom::TplayerStarts", "Stars of types 15 to 21 within twice the range"),
};
// Figure f stands in column 3 + f, after player, ID and name. The figure with index 5, territory,
// is therefore in column 8.
constexpr int kFirstFigureColumn = 3;

// A territory is shown with a decimal when any home's has shared stars, so
// that the column reads alike.
QString figureText(const HomeFigures& h, StartFigure f, bool sharedTerritories) {
    // Distances get one decimal, so 12.34 becomes "12.3". Counts arrive as doubles too and are cut
    // to whole numbers, 12.0 giving "12". With shared territories a home with 7 stars reads "7.0"
    // beside another's "7.5".
    const double v = h.figure(f);
    if (f == StartFigure::NearestStar || f == StartFigure::NearestHome ||
        (f == StartFigure::Territory && sharedTerritories))
        return QString::number(v, 'f', 1);
    return QString::number(static_cast<std::int64_t>(v));
}

// The flags leave out editing, and numbers are set to the right so that their digits line up. The
// item has no owner until setItem hands it to the table.
QTableWidgetItem* cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// The constructor ends with clear(), which calls showHomes_ and touches the table, the result
// label and three buttons. The callback must therefore be callable already during construction,
// and clear() has to come after the widgets are made.
TplayerStarts::TplayerStarts(Document& document, WindowHost& host, Dialogs& dialogs,
                             std::function<void(std::vector<std::int32_t>)> showHomes)
    : QDialog(host.hostWidget(), Qt::Tool), document_(document), host_(host), dialogs_(dialogs),
      showHomes_(std::move(showHomes)) {
    setObjectName(QStringLiteral("playerStarts"));
    setWindowTitle(tr("Player starts"));

    inPlayers = new QSpinBox(this);
    inPlayers->setObjectName(QStringLiteral("inPlayers"));
    inPlayers->setRange(kMinPlayers, kMaxPlayers);
    inPlayers->setValue(8);
    inRange = new QSpinBox(this);
    inRange->setObjectName(QStringLiteral("inRange"));
    inRange->setRange(1, 60000);
    inRange->setValue(kDefaultStartRange);
    inRange->setSuffix(tr(" ly"));
    inRange->setToolTip(tr("A ship's reach per turn; every home lies in the largest group of "
                           "stars that ships of this range can reach"));
    inApart = new QLineEdit(this);
    inApart->setObjectName(QStringLiteral("inApart"));
    inApart->setPlaceholderText(tr("as far as the map allows"));
    inApart->setToolTip(tr("The least distance between two homes in ly. A smaller one leaves "
                           "more room to make the starts alike."));
    inSeed = new QLineEdit(this);
    inSeed->setObjectName(QStringLiteral("inSeed"));
    inSeed->setPlaceholderText(tr("a new one each time"));
    bbChoose = namedButton(QStringLiteral("bbChoose"), tr("&choose"), this);
    bbChoose->setDefault(true);

    auto* top = new QGridLayout;
    // Takes two grid columns: the label at the given one, the widget at the next. The buddy makes
    // the letter marked with & in the caption move the focus to the widget.
    const auto field = [&](int row, int column, const QString& caption, QWidget* widget) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(widget);
        top->addWidget(label, row, column);
        top->addWidget(widget, row, column + 1);
    };
    field(0, 0, tr("&players"), inPlayers);
    field(0, 2, tr("&range"), inRange);
    field(1, 0, tr("&least distance"), inApart);
    field(1, 2, tr("s&eed"), inSeed);
    top->addWidget(bbChoose, 1, 4);
    // Column 5 holds no widget and takes up the spare width, which keeps the fields together on
    // the left.
    top->setColumnStretch(5, 1);
    // Wide enough for the placeholder of the least distance to be read whole; the other fields get
    // the same width so that the two rows line up.
    for (QWidget* w : std::initializer_list<QWidget*>{inPlayers, inRange, inApart, inSeed})
        w->setMinimumWidth(fontMetrics().horizontalAdvance(inApart->placeholderText()) + 24);

    lResult = namedLabel(QStringLiteral("lResult"), QString(), this);
    lResult->setWordWrap(true);
    lResult->setTextInteractionFlags(Qt::TextSelectableByMouse);

    tbHomes = new QTableWidget(0, kFirstFigureColumn + static_cast<int>(kStartFigures), this);
    tbHomes->setObjectName(QStringLiteral("tbHomes"));
    QStringList headers{tr("player"), tr("ID"), tr("name")};
    for (const char* caption : kFigureCaptions)
        headers << tr(caption);
    tbHomes->setHorizontalHeaderLabels(headers);
    for (std::size_t f = 0; f < kStartFigures; ++f)
        tbHomes->horizontalHeaderItem(kFirstFigureColumn + static_cast<int>(f))
            ->setToolTip(tr(kFigureHints[f]));
    tbHomes->verticalHeader()->hide();
    tbHomes->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    tbHomes->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbHomes->setSelectionMode(QAbstractItemView::SingleSelection);
    tbHomes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbHomes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all columns, which would otherwise set the name column back to the
    // width of its contents.
    tbHomes->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

    bbReplace = namedButton(QStringLiteral("bbReplace"), tr("&use current star"), this);
    bbReplace->setToolTip(tr("The selected player's home becomes the star shown in the planet "
                             "view"));
    bbCopy = namedButton(QStringLiteral("bbCopy"), tr("c&opy"), this);
    bbSave = namedButton(QStringLiteral("bbSave"), tr("&save list .."), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbReplace);
    buttons->addStretch();
    buttons->addWidget(bbCopy);
    buttons->addWidget(bbSave);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lResult);
    layout->addWidget(tbHomes, 1);
    layout->addLayout(buttons);
    resize(900, 420);

    connect(bbChoose, &QPushButton::clicked, this, [this] { bbChooseClick(); });
    connect(bbReplace, &QPushButton::clicked, this, [this] { bbReplaceClick(); });
    connect(bbCopy, &QPushButton::clicked, this, [this] { bbCopyClick(); });
    connect(bbSave, &QPushButton::clicked, this, [this] { bbSaveClick(); });
    connect(tbHomes, &QTableWidget::cellClicked, this, [this](int row, int) { tbHomesClick(row); });
    connect(&document_.history, &MapHistory::changed, this,
            [this](MapChanges changes) { mapChanged(changes); });
    clear(QString());
}

// Checks the fields first and starts the worker only when all are good; a bad entry is reported
// and gets the focus, and the result on show stays as it was.
void TplayerStarts::bbChooseClick() {
    // One search at a time. The button is disabled meanwhile, but this public path can be taken
    // without it.
    if (worker_.running())
        return;
    StartsRequest request;
    request.players = inPlayers->value();
    request.range = inRange->value();
    const QString apart = inApart->text().trimmed();
    // An empty field leaves request.apart at its default, which is not the same as typing 0.
    if (!apart.isEmpty()) {
        const auto value = parseDecimal(apart.toStdString(), 0, 42427);
        if (!value) {
            dialogs_.error(this, tr("The least distance must be a number of ly from 0 to 42427, "
                                    "not \"%1\".")
                                     .arg(apart));
            inApart->setFocus();
            return;
        }
        request.apart = static_cast<std::int32_t>(*value);
    }
    const QString seed = inSeed->text().trimmed();
    if (seed.isEmpty()) {
        // An empty field draws a new seed for each search. The result text shows the seed that the
        // result carries, so it can be typed in here afterwards.
        request.seed = std::random_device{}();
    } else {
        const auto value = parseUnsigned(seed.toStdString());
        if (!value) {
            dialogs_.error(this, tr("The seed must be a whole number, not \"%1\".").arg(seed));
            inSeed->setFocus();
            return;
        }
        request.seed = *value;
    }
    // Chosen on a copy of the stars, off the window's thread: a big map
    // takes up to the search's time limit.
    auto stars = std::make_shared<const std::vector<TStars>>(document_.map.stars);
    // Shared by the two functions given to the worker: the first writes the result or an error
    // text, the second reads it. The shared pointer keeps it alive for both, after this method has
    // returned.
    auto outcome = std::make_shared<std::variant<std::monostate, StartsResult, QString>>();
    // The value at the start of the search. If it is 4 and a star is moved meanwhile, mapChanged
    // makes it 5 and the finished search is dropped.
    const unsigned generation = generation_;
    // This part captures the star copy, the request and the outcome, but not the window, so it
    // touches neither widgets nor the document. Exceptions are turned into text here and shown by
    // the second function.
    worker_.start(this, [stars, request, outcome] {
        try {
            *outcome = chooseStarts(*stars, request);
        } catch (const std::exception& e) {
            *outcome = errorText(e);
        }
    }, [this, outcome, generation] {
        // Done before the outcome is looked at, so that the button works again after a result, an
        // error or a changed map alike.
        bbChoose->setEnabled(true);
        bbChoose->setText(tr("&choose"));
        // A map changed meanwhile has other stars under these indices.
        if (generation != generation_)
            return clear(tr("The map changed while the homes were chosen: choose again."));
        if (auto* result = std::get_if<StartsResult>(outcome.get()))
            showResult(std::move(*result));
        else if (auto* error = std::get_if<QString>(outcome.get()))
            clear(*error);
        // Comes after a result and after an error, but not when the map changed, as that case has
        // returned already.
        emit chosen();
    });
    bbChoose->setEnabled(false);
    bbChoose->setText(tr("choosing .."));
}

// The homes must be indices into the document's present star list, since names are read from it
// without a check. The callers see to this by the generation test or by measuring on the present
// stars just before.
void TplayerStarts::showResult(StartsResult result) {
    result_ = std::move(result);
    const StartsResult& r = *result_;
    const auto& stars = document_.map.stars;
    const int players = static_cast<int>(r.homes.size());
    // True when a territory has a fraction: 7.5 cut to a whole number is 7, which differs, while
    // 7.0 stays equal. One such home switches the whole column to decimals.
    const bool shared = std::any_of(r.homes.begin(), r.homes.end(), [](const HomeFigures& h) {
        return h.territory != static_cast<double>(static_cast<std::int64_t>(h.territory));
    });
    // The extra row holds the spread. With 8 players the homes are rows 0 to 7 and the spread is
    // row 8, which the click and replace handlers refuse because it is not below the number of
    // homes.
    tbHomes->setRowCount(players + 1);
    for (int p = 0; p < players; ++p) {
        const HomeFigures& h = r.homes[static_cast<std::size_t>(p)];
        tbHomes->setItem(p, 0, cell(QString::number(p + 1), true));
        tbHomes->setItem(p, 1, cell(QString::number(h.star + 1), true));
        tbHomes->setItem(p, 2, cell(toQt(trimControl(stars[static_cast<std::size_t>(h.star)].name.view())), false));
        for (std::size_t f = 0; f < kStartFigures; ++f)
            tbHomes->setItem(p, kFirstFigureColumn + static_cast<int>(f),
                             cell(figureText(h, static_cast<StartFigure>(f), shared), true));
    }
    QFont bold = tbHomes->font();
    bold.setBold(true);
    tbHomes->setItem(players, 0, cell(tr("spread"), false));
    tbHomes->setSpan(players, 0, 1, kFirstFigureColumn);
    for (std::size_t f = 0; f < kStartFigures; ++f) {
        QTableWidgetItem* item = cell(QString::fromStdString(spreadText(r.spread[f])), true);
        item->setToolTip(tr("Largest / smallest across the homes; - when the smallest is 0"));
        tbHomes->setItem(players, kFirstFigureColumn + static_cast<int>(f), item);
    }
    // The spread row is given no items of its own in columns 1 and 2, so item() may return null
    // there.
    for (int c = 0; c < tbHomes->columnCount(); ++c)
        if (QTableWidgetItem* item = tbHomes->item(players, c))
            item->setFont(bold);

    QString how;
    if (r.method == "orbit")
        how = tr("The map is symmetric for %1 players: the homes are an orbit of its turns.")
                  .arg(players);
    else if (r.method == "given")
        how = tr("Homes chosen by hand.");
    else
        how = tr("Homes chosen by a search.");
    QString text = how + QLatin1Char(' ') +
                   tr("Least distance between homes: %1 ly; worst spread %2.")
                       .arg(QString::number(r.leastDistance, 'f', 1),
                            QString::fromStdString(spreadText(r.worstSpread())));
    // Tests whether there is a seed, not its value, so a seed of 0 is shown too.
    if (r.seed)
        text += QLatin1Char(' ') + tr("Seed %1.").arg(*r.seed);
    // A short range on a sparse map leaves the homes a small corner.
    const std::int32_t all = document_.map.starCount();
    // The hint appears when the group holds less than half of the stars: with 100 stars, 49 bring
    // it up and 50 do not. A group size of 0 gives no hint.
    if (r.groupStars > 0 && r.groupStars * 2 < all)
        text += QLatin1Char(' ') +
                tr("Ships of %1 ly reach only %2 of the %3 stars from one another: a longer "
                   "range gives the homes more room.")
                    .arg(r.range)
                    .arg(r.groupStars)
                    .arg(all);
    lResult->setText(text);
    showHomes_(r.homeStars());
    for (QPushButton* b : {bbCopy, bbSave, bbReplace})
        b->setEnabled(true);
}

// Returns to the state without a result. Copy, save and replace are disabled, the callback gets an
// empty list, and an empty note is replaced by the standing prompt.
void TplayerStarts::clear(const QString& note) {
    result_.reset();
    tbHomes->setRowCount(0);
    lResult->setText(note.isEmpty() ? tr("Choose the homes: the figures of each and how far "
                                         "they differ appear here.")
                                    : note);
    showHomes_({});
    for (QPushButton* b : {bbCopy, bbSave, bbReplace})
        b->setEnabled(false);
}

void TplayerStarts::mapChanged(unsigned changes) {
    if (!(changes & MapChange::Stars))
        return;
    // Raised before result_ is tested, because a first search may be running while there is no
    // result yet, and it must still notice the change.
    ++generation_;
    if (!result_)
        return;
    // With a new map or a changed star list, an index may stand for another star, so the homes
    // cannot be carried over.
    if (changes & (MapChange::NewMap | MapChange::StarList))
        return clear(QString());
    // Moved, renamed or retyped stars: the same homes, measured anew.
    try {
        // Measured into a separate value while result_ still supplies the homes and the range;
        // showResult replaces it only afterwards.
        StartsResult measured =
            measureStarts(document_.map.stars, result_->homeStars(), result_->range);
        // The measuring is given just stars, homes and range, so how the homes were found and with
        // which seed is copied from the old result.
        measured.method = result_->method;
        measured.seed = result_->seed;
        showResult(std::move(measured));
    } catch (const std::exception& e) {
        clear(errorText(e));
    }
}

// Needs two choices made beforehand: a player's row in the table and a current star on the map.
// The spread row does not count as a player.
void TplayerStarts::bbReplaceClick() {
    const int row = tbHomes->currentRow();
    if (!result_ || row < 0 || row >= static_cast<int>(result_->homes.size()))
        return dialogs_.message(this, tr("Select the player whose home is to change first."));
    const std::int32_t star = document_.map.currentStar;
    if (star < 0 || star >= document_.map.starCount())
        return dialogs_.message(
            this, tr("Pick the new home on the chart first: it becomes the current star."));
    // Works on a copy of the homes. If the measuring throws, result_ and the table still show the
    // former homes; if it succeeds, showResult replaces both. Selecting row 2, for instance,
    // changes the home of player 3.
    std::vector<std::int32_t> homes = result_->homeStars();
    homes[static_cast<std::size_t>(row)] = star;
    try {
        StartsResult measured = measureStarts(document_.map.stars, homes, result_->range);
        showResult(std::move(measured));
        // Selects the same player again, so that another star can be tried at once.
        tbHomes->selectRow(row);
    } catch (const std::exception& e) {
        dialogs_.error(this, errorText(e));
    }
}

QString TplayerStarts::tableText() const {
    if (!result_)
        return {};
    // Separated by tabs, so that a paste into a spreadsheet falls into cells; the saved file uses
    // commas instead.
    return toQt(startsTable(*result_, document_.map.stars, '\t'));
}

void TplayerStarts::bbCopyClick() {
    QApplication::clipboard()->setText(tableText());
    host_.showStatusMessage(tr("The player starts are on the clipboard."));
}

void TplayerStarts::bbSaveClick() {
    if (!result_)
        return;
    FileDialogSpec spec;
    // The class name from the meta object is the translation context under which QT_TR_NOOP files
    // the title.
    spec.setTitle(metaObject()->className(), QT_TR_NOOP("Save the player starts"));
    // Without a file of its own the map suggests no folder, and the directory in the dialog's
    // settings stays unset.
    if (!document_.file.isEmpty())
        spec.directory = QFileInfo(document_.file).absolutePath();
    spec.fileName = fromPath(headerToFileName(document_.map.mapHeader + " starts", "csv"));
    spec.defaultExtension = QStringLiteral("csv");
    spec.filter = tr("CSV files (*.csv)|*.csv");
    const auto file = dialogs_.saveFile(this, spec);
    if (!file)
        return;
    try {
        // Names as UTF-8, as spreadsheets read them.
        writeFileAtomically(toPath(*file),
                            cp1252ToUtf8(startsTable(*result_, document_.map.stars, ',')));
        // Reached only if the conversion and the writing did not throw; otherwise the error is
        // shown instead.
        host_.showStatusMessage(tr("Saved %1").arg(*file));
    } catch (const std::exception& e) {
        dialogs_.error(this, errorText(e));
    }
}

// Makes the home the current star and centres the view on it. The fields are set before notify, so
// that listeners find the new values, and no edit is pushed.
void TplayerStarts::tbHomesClick(int row) {
    if (!result_ || row < 0 || row >= static_cast<int>(result_->homes.size()))
        return;
    StarMap& map = document_.map;
    const std::int32_t star = result_->homes[static_cast<std::size_t>(row)].star;
    if (star < 0 || star >= map.starCount())
        return;
    map.currentStar = star;
    map.viewX = map.stars[static_cast<std::size_t>(star)].x;
    map.viewY = map.stars[static_cast<std::size_t>(star)].y;
    document_.history.notify(MapChange::CurrentStar | MapChange::View | MapChange::ShownStar);
}

// QDialog comes here for Escape and for closing the window, so both empty the list of shown homes.
// Only the callback is told; result_ is kept, and showEvent hands the homes over again.
void TplayerStarts::reject() {
    // The choice stays for the next showing.
    showHomes_({});
    QDialog::reject();
}

void TplayerStarts::showEvent(QShowEvent* event) {
    // The indices still fit after a time in hiding, since mapChanged goes on measuring or clearing
    // the result while the window is closed.
    if (result_)
        showHomes_(result_->homeStars());
    QDialog::showEvent(event);
}

} // namespace starloom
