/*
 * Shows and edits one stamp in a modal dialog, and saves it under a name. A new stamp, a stamp
 * file and the map's selection all end in showEditor, which resets the picked star and the fields
 * before the dialog runs. The chart draws from editedStamp and passes mouse presses to
 * mapMouseDown, where the toggle buttons decide between adding, moving and picking. Changes stay
 * in editedStamp until OK writes the file; Cancel writes nothing.
 */
#include "stamps/uEditStamp.h"
#include "generate/RefusalText.h"

#include "document/Document.h"
#include "document/WindowHost.h"
#include "generate/GalaxyGenerator.h"
#include "generate/SeededGalaxy.h"
#include "generate/uNewDialog.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "settings/Paths.h"
#include "stamps/StampPlacement.h"
#include "stamps/uStamp.h"
#include "stamps/uStampDrawing.h"
#include "util/Files.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>

namespace starloom {

namespace {

const QColor kAxes(90, 75, 65);

// The editor's 247 x 247 chart: axes, the stars, the picked one in yellow.
class StampChart : public QWidget {
public:
    explicit StampChart(TeditStamp& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
        setObjectName(QStringLiteral("map"));
        // Tells Qt not to clear the background first, so paintEvent has to cover the whole widget;
        // its fillRect does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::CrossCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const int w = width();
        const int h = height();
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setPen(QPen(kAxes, 1, Qt::SolidLine, Qt::FlatCap));
        // 247 / 2 is 123, which leaves 123 pixels on either side of the axis.
        drawSharpLine(p, QLine(w / 2, 0, w / 2, h));
        drawSharpLine(p, QLine(0, h / 2, w, h / 2));
        QPen dotted(kAxes, 1, Qt::SolidLine, Qt::FlatCap);
        dotted.setDashPattern({1.0, 1.0});
        p.setPen(dotted);
        drawSharpLine(p, QLine(0, 0, w, h));
        drawSharpLine(p, QLine(w, 0, 0, h));

        // The same box that mapMouseDown uses, so a star is drawn where a click looks for it.
        const StampBox box = editor_.box();
        const auto& stars = editor_.editedStamp.stars;
        p.setBrush(Qt::black);
        p.setPen(Qt::white);
        drawStampStars(p, box, stars, 3);
        // The picked star is drawn a second time, over its white mark and over any neighbour that
        // covers it. The range test keeps -1, meaning nothing picked, from being used as an index.
        const std::int32_t picked = editor_.pickedStampStar;
        if (picked >= 0 && static_cast<std::size_t>(picked) < stars.size()) {
            p.setPen(Qt::yellow);
            const TStampStar& s = stars[static_cast<std::size_t>(picked)];
            drawStampStar(p, box.lyToPx(s.x, false), box.lyToPx(s.y, true), 3);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The position comes in fractions of a pixel and is cut to whole ones. Any mouse button
        // counts.
        editor_.mapMouseDown(static_cast<std::int32_t>(event->position().x()),
                             static_cast<std::int32_t>(event->position().y()));
    }

private:
    TeditStamp& editor_;
};

QLabel* boldLabel(const QString& name, const QString& text, QWidget* parent) {
    QLabel* label = namedLabel(name, text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QToolButton* toggleButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    return b;
}

QString sizeRefusal(const QString& text) {
    return TeditStamp::tr("%1 is not a valid stamp size: it must be at least 1 ly").arg(text);
}

} // namespace

TeditStamp::TeditStamp(Document& document, WindowHost& host, Dialogs& dialogs,
                       const TPath& paths, const TNewDialog& wizard)
    : QDialog(host.hostWidget()), document_(document), dialogs_(dialogs), paths_(paths),
      wizard_(wizard) {
    setObjectName(QStringLiteral("editStamp"));
    setWindowTitle(tr("editStamp"));
    setFixedSize(443, 338);
    map = new StampChart(*this, stampPanel(this, 8, 8, kEditorBox));
    map->setGeometry(1, 1, kEditorBox, kEditorBox);

    constexpr int left = 272;
    constexpr int column = 163;
    Label1 = boldLabel(QStringLiteral("Label1"), tr("name"), this);
    Label1->setGeometry(left, 8, column, 16);
    inName = new QLineEdit(QStringLiteral("newStamp"), this);
    inName->setObjectName(QStringLiteral("inName"));
    inName->setToolTip(tr("The stamp's file name in the stamp folder"));
    inName->setGeometry(left, 26, column, 22);
    Label2 = boldLabel(QStringLiteral("Label2"), tr("size"), this);
    Label2->setGeometry(left, 58, column, 16);
    // The text is a placeholder; showEditor puts in the stamp's size before the dialog is run.
    inSize = new QLineEdit(QStringLiteral("0000"), this);
    inSize->setObjectName(QStringLiteral("inSize"));
    inSize->setToolTip(tr("Edge of the square shown, in ly; Enter takes it"));
    inSize->setGeometry(left, 76, 80, 22);

    bbAdd = toggleButton(QStringLiteral("bbAdd"), tr("add"), this);
    bbAdd->setToolTip(tr("While down, a click adds a star"));
    bbAdd->setGeometry(left, 114, 78, 24);
    bbMove = toggleButton(QStringLiteral("bbMove"), tr("move"), this);
    bbMove->setToolTip(tr("While down, a click moves the picked star"));
    bbMove->setGeometry(left + 85, 114, 78, 24);
    cbStayDown = new QCheckBox(tr("stay down"), this);
    cbStayDown->setObjectName(QStringLiteral("cbStayDown"));
    cbStayDown->setGeometry(left, 144, column, 20);
    bbDel = namedButton(QStringLiteral("bbDel"), tr("del"), this);
    bbDel->setToolTip(tr("Delete the picked star"));
    bbDel->setGeometry(left, 172, 78, 24);

    bbOK = namedButton(QStringLiteral("bbOK"), tr("OK"), this);
    bbOK->setGeometry(left, 298, 78, 28);
    bbCancel = namedButton(QStringLiteral("bbCancel"), tr("Cancel"), this);
    bbCancel->setGeometry(left + 85, 298, 78, 28);

    // One of "add" and "move" at most; the one that is down can be clicked up.
    connect(bbAdd, &QToolButton::toggled, this, [this](bool down) {
        if (down)
            bbMove->setChecked(false);
    });
    connect(bbMove, &QToolButton::toggled, this, [this](bool down) {
        if (down)
            bbAdd->setChecked(false);
    });
    connect(bbDel, &QPushButton::clicked, this, [this] { bbDelClick(); });
    connect(inSize, &QLineEdit::returnPressed, this, [this] { inSizeKeyDown(); });
    connect(bbOK, &QPushButton::clicked, this, [this] { bbOKClick(); });
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Built anew on each call, so a size taken from the field applies to the next paint and the next
// click.
StampBox TeditStamp::box() const {
    return StampBox{map->width(), map->height(), editedStamp.size};
}

void TeditStamp::showEditor(Stamp stamp, const QString& name) {
    // A new stamp gets a name no stamp file has, so that OK replaces none.
    openedName_ = name;
    inName->setText(name.isEmpty() ? fromPath(freshStampName(paths_.programDir)) : name);
    editedStamp = std::move(stamp);
    // An index from the stamp shown before would point at some unrelated star or past the end.
    pickedStampStar = -1;
    inSize->setText(QString::number(editedStamp.size));
    map->update();
    dialogs_.runModal(*this);
}

// Makes a stamp from the wizard's fields and opens it without a name. The fields are read one at a
// time, and the first bad one shows its message and ends the call, so the user gets one message
// and no editor.
void TeditStamp::newShow() {
    const TNewDialog& wizard = wizard_;
    const auto integer = [&](const QLineEdit& field) {
        const auto value = parseInteger(field.text());
        if (!value)
            dialogs_.error(this, wizard.aboutField(&field, tr("'%1' is not a valid integer value")
                                                               .arg(field.text())));
        return value;
    };
    // The radio buttons must stand in the order of StampShape's values, as the item's index is
    // cast directly.
    const auto shape = static_cast<StampShape>(wizard.rgStampShape->itemIndex());
    Stamp stamp;
    if (shape == StampShape::Empty) {
        const auto size = integer(*wizard.inStampMaxSize);
        if (!size)
            return;
        if (*size < 1) {
            dialogs_.message(this, wizard.aboutField(wizard.inStampMaxSize,
                                                     sizeRefusal(wizard.inStampMaxSize->text())));
            return;
        }
        stamp.size = *size;
    } else {
        const auto w = integer(*wizard.inStampSizeX);
        if (!w)
            return;
        const auto h = integer(*wizard.inStampSizeY);
        if (!h)
            return;
        const auto n = integer(*wizard.inStampNumStars);
        if (!n)
            return;
        // The wizard's seed: the stamp its preview showed.
        const GenerateResult result =
            newStampFromSeed(stamp.stars, shape, wizard.tbStampNumSing->value(), *w, *h, *n,
                             wizard.seedInUse().value_or(newSeed()));
        if (!result.ok()) {
            dialogs_.message(this, refusalText(result));
            // A request that cannot be met still opens an empty stamp; sizes
            // or counts out of range do not.
            if (result.status == GenerateResult::Status::BadRequest)
                return;
        }
        // The square has to show the longer side: 300 by 500 ly gives a size of 500.
        stamp.size = std::max(*w, *h);
    }
    showEditor(std::move(stamp), QString());
}

// The name is handed on as the opened one, so OK can write back to that file without asking. When
// loading fails the editor does not open.
void TeditStamp::openStamp(const QString& name) {
    Stamp stamp;
    try {
        stamp = loadStamp(paths_.programDir, toPath(name));
    } catch (const std::exception& e) {
        dialogs_.error(this, errorText(e));
        return;
    }
    showEditor(std::move(stamp), name);
}

void TeditStamp::stampFromSelection() {
    showEditor(stampFromStars(document_.map.stars, document_.map.selection()), QString());
}

void TeditStamp::mapMouseDown(std::int32_t X, std::int32_t Y) {
    const StampBox b = box();
    // The transform returns 64 bits while a star holds 32. Clamping keeps the narrowing in range,
    // and the explicit template argument is needed because the limits have another type.
    const auto toLy = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const std::int32_t x = toLy(b.pxToLy(X, false));
    const std::int32_t y = toLy(b.pxToLy(Y, true));
    auto& stars = editedStamp.stars;
    // "add" comes up again after one click, even when the spot was taken and no star was added,
    // unless "stay down" is checked. The star goes to the end of the list, so the picked index
    // still names the same star.
    if (bbAdd->isChecked()) {
        if (CheckNewStampStar(stars, x, y))
            stars.push_back({x, y});
        if (!cbStayDown->isChecked())
            bbAdd->setChecked(false);
    } else if (bbMove->isChecked() && pickedStampStar != -1) {
        if (CheckNewStampStar(stars, x, y)) {
            stars[static_cast<std::size_t>(pickedStampStar)] = {x, y};
            bbMove->setChecked(false);
        }
    } else {
        // Also reached with "move" down and nothing picked: the first click then picks a star and
        // the second one moves it. In an empty stamp the pick stays as it was.
        const std::int32_t nearest = pickNearest(stars, x, y);
        if (nearest != -1)
            pickedStampStar = nearest;
    }
    map->update();
}

void TeditStamp::bbDelClick() {
    // With three stars and the first one picked, the third moves into slot 0 and is the picked one
    // afterwards, so the next paint shows it in yellow.
    deletePickedStar(editedStamp.stars, pickedStampStar);
    map->update();
}

// Takes the typed size over when it is a whole number of at least 1. The field is rewritten from
// editedStamp.size in each case: after a refused 0 with 200 in force it shows 200 again. OK saves
// editedStamp.size and does not read this field.
void TeditStamp::inSizeKeyDown() {
    const QString text = inSize->text();
    const auto size = parseInteger(text);
    if (!size) {
        dialogs_.error(this, tr("'%1' is not a valid integer value").arg(text));
    } else if (*size < 1) {
        dialogs_.message(this, sizeRefusal(text));
    } else {
        editedStamp.size = *size;
    }
    inSize->setText(QString::number(editedStamp.size));
    map->update();
}

void TeditStamp::bbOKClick() {
    const std::string name = toPath(inName->text());
    // Has to come before stampPath below, which throws for a refused name and is called outside
    // the try block.
    if (const auto refusal = stampNameRefusal(name)) {
        dialogs_.message(this, fromPath(*refusal));
        return;
    }
    // Writing back to the opened stamp needs no question. A new stamp has an empty opened name, so
    // an existing file under the typed name leads to the question; answering no keeps the editor
    // open.
    if (name != toPath(openedName_) && fileExists(stampPath(paths_.programDir, name)) &&
        !dialogs_.askYesNo(this,
                           tr("A stamp named %1 already exists. Replace it?").arg(fromPath(name)),
                           AskKind::Warning))
        return;
    try {
        saveStamp(paths_.programDir, name, editedStamp);
    } catch (const std::exception& e) {
        // The dialog stays open with the stamp intact, so another name can be tried.
        dialogs_.error(this, errorText(e));
        return;
    }
    // Reached after the file was written, so whoever handles the signal can already find the stamp
    // on disk.
    openedName_ = fromPath(name);
    emit stampSaved(fromPath(name));
    accept();
}

} // namespace starloom
