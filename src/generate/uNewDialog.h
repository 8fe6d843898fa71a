// The "New .." wizard: an empty universe, a random prefab galaxy, or the
// settings of a new stamp, on four pages of which one shows at a time.
#pragma once

#include "generate/GalaxyGenerator.h"
#include "generate/GalaxyPreview.h"
#include "platform/RadioGroup.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <variant>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace starloom {

class Dialogs;
class WindowHost;
struct Document;

class TNewDialog : public QDialog {
    Q_OBJECT
public:
    // The stamp page closes with Yes: the caller opens the stamp editor.
    enum Result { Cancel = QDialog::Rejected, OK = QDialog::Accepted, Yes = 2 };

    TNewDialog(Document& document, WindowHost& host, Dialogs& dialogs);

    // Run before each showing: back to the first page.
    void FormShow();
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn8Click();
    void BitBtn11Click();
    void rgShapeClick();
    void rgStampShapeClick();
    // Finish on the empty universe and prefab pages: the fields are checked
    // first, then the save question, then the map is made. False when a
    // field was refused (it has the focus, the message was shown) or the
    // save question was cancelled: the wizard stays open.
    bool BitBtn4Click();
    bool BitBtn7Click();
    // Asks for the image shape's picture.
    void bbMaskClick();
    // A new random seed: the seed field is emptied.
    void bbNewSeedClick();
    // The preview of the galaxy or stamp that the page's fields describe, or
    // the message of the first field that refuses its text.
    void refreshPreview();

    // The seed of Finish and the preview: the seed field's, or when it is
    // empty the random one of this showing; none when the field holds no seed.
    std::optional<std::uint64_t> seedInUse() const;

    QWidget* p1;
    QWidget* p2;
    QWidget* p3;
    QWidget* p4;

    QLabel* Label10;
    RadioGroup* rg1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    QLabel* Label2;
    QLabel* Label1;
    QLineEdit* inSize1;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;

    QLabel* Label4;
    QLabel* Label3;
    QLineEdit* inSizeX;
    QLabel* Label8;
    QLineEdit* inSizeY;
    QLabel* Label7;
    QLineEdit* inNumStars;
    RadioGroup* rgShape;
    QLabel* Label9;
    QSlider* tbNumSing;
    // The newer shapes' own settings, and the spacing of every shape.
    QLabel* lArms;
    QSpinBox* inArms;
    QLabel* lHole;
    QSpinBox* inHole;
    QLabel* lClusters;
    QSpinBox* inClusters;
    QLabel* lMask;
    QWidget* maskRow;
    QLineEdit* inMask;
    QPushButton* bbMask;
    QLabel* lMinDistance;
    QLineEdit* inMinDistance;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn9;

    QLabel* Label6;
    QLabel* Label5;
    QLineEdit* inStampMaxSize;
    QLabel* Label11;
    QLineEdit* inStampSizeX;
    QLabel* Label12;
    QLineEdit* inStampSizeY;
    QLabel* Label14;
    QLineEdit* inStampNumStars;
    QLabel* Label15;
    QSlider* tbStampNumSing;
    RadioGroup* rgStampShape;
    QPushButton* BitBtn10;
    QPushButton* BitBtn11;
    QPushButton* BitBtn12;

    // "size.x in ly: " and the message: what a refusal of the field says.
    QString aboutField(const QWidget* field, const QString& message) const;

    // Beside the prefab and stamp pages: the preview, what it shows, the seed.
    QWidget* previewPanel;
    GalaxyPreview* preview;
    QLabel* lPreview;
    QLabel* lSeed;
    QLineEdit* inSeed;
    QPushButton* bbNewSeed;

signals:
    // An empty universe was made: its names are all free again.
    void emptyMapMade();

private:
    // A field that refuses its text, and what it says: an error box for a
    // text that is no number, a plain message for the rest.
    struct Refusal {
        QWidget* field;
        QString message;
        bool error = false;
    };
    // The prefab page's request, checked field by field in Finish's order.
    std::variant<GalaxyRequest, Refusal> prefabRequest() const;
    // The stamp page's preview, checked as the stamp editor checks it.
    std::variant<PreviewJob, Refusal> stampPreview() const;
    std::optional<Refusal> seedRefusal() const;
    void refuse(const Refusal& refusal);
    void pictureShown();
    // How a spaced map was placed, as Finish and the preview say it.
    QString latticeNote(std::int64_t onLattice) const;

    void showPage(QWidget* page);
    // The save question; false on Cancel.
    bool saveQuestion();
    // The message, and the field focused for its correction.
    void refuse(QWidget* field, const QString& message);
    // The same, the message after the field's label.
    void refuseField(QWidget* field, const QString& message);

    Document& document_;
    WindowHost& host_;
    Dialogs& dialogs_;
    QWidget* page_ = nullptr;
    // The seed of an empty seed field: new at each showing and by "new seed".
    std::uint64_t randomSeed_ = 0;
};

// A text field as the integer it spells, by the rule of util/Numbers.
std::optional<int> parseInteger(const QString& text);

} // namespace starloom
