/*
 * Lets the user tick some of the names that the names dialog has selected and hands the ticked
 * ones back to it. FormShow has to run before the dialog is shown, because the constructor leaves
 * the list empty. The shown text is only for reading: the bytes of each name travel in its item's
 * data, and bbOKClick collects those. Cancel closes the dialog without touching names_.
 */
#include "names/uNamesSelect.h"

#include "names/NamePool.h"
#include "names/uNames.h"
#include "platform/Controls.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace starloom {

namespace {

// The name's bytes, kept beside the shown text so that they go back unchanged.
constexpr int kNameBytesRole = Qt::UserRole;

} // namespace

// The names dialog is also the Qt parent, so it deletes this dialog with itself.
TnamesSelect::TnamesSelect(TNames& names)
    : QDialog(&names, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), names_(names) {
    setObjectName(QStringLiteral("namesSelect"));
    setWindowTitle(tr("select names"));
    cbSel = new QListWidget(this);
    cbSel->setObjectName(QStringLiteral("cbSel"));
    bbOK = namedButton(QStringLiteral("bbOK"), tr("OK"), this);
    bbCancel = namedButton(QStringLiteral("bbCancel"), tr("Cancel"), this);
    BitBtn1 = namedButton(QStringLiteral("BitBtn1"), tr("sel all/none"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(bbOK);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cbSel, 1);
    layout->addLayout(buttons);
    setFixedSize(256, 295);

    connect(bbOK, &QPushButton::clicked, this, [this] { bbOKClick(); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { bbCancelClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TnamesSelect::FormShow() {
    std::vector<std::string> offered = names_.selectedSource();
    // Names that differ only in case compare as equal and keep the order in which selectedSource
    // gave them.
    std::stable_sort(offered.begin(), offered.end(),
                     [](const std::string& a, const std::string& b) {
                         return compareNamesIgnoringCase(a, b) < 0;
                     });
    cbSel->clear();
    // Added all at once: one item after the other takes quadratic time.
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(offered.size()));
    for (const std::string& name : offered)
        shown.append(shownName(name));
    cbSel->addItems(shown);
    // addItems keeps the order, so row i still belongs to offered[i].
    for (int i = 0; i < cbSel->count(); ++i) {
        QListWidgetItem* item = cbSel->item(i);
        item->setData(kNameBytesRole,
                      QByteArray::fromStdString(offered[static_cast<std::size_t>(i)]));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // An item gets its check box only once a check state is set; the flag alone shows none.
        item->setCheckState(Qt::Unchecked);
    }
}

void TnamesSelect::bbOKClick() {
    std::vector<std::string> ticked;
    for (int i = 0; i < cbSel->count(); ++i) {
        const QListWidgetItem* item = cbSel->item(i);
        if (item->checkState() == Qt::Checked)
            ticked.push_back(item->data(kNameBytesRole).toByteArray().toStdString());
    }
    names_.addNewNames(ticked);
    accept();
}

void TnamesSelect::bbCancelClick() {
    reject();
}

void TnamesSelect::BitBtn1Click() {
    // One unticked name is enough to tick them all: with two of three ticked, the first click
    // ticks the third and the next click clears all three. An empty list counts as all ticked, and
    // the second loop then has nothing to do.
    bool allTicked = true;
    for (int i = 0; i < cbSel->count() && allTicked; ++i)
        allTicked = cbSel->item(i)->checkState() == Qt::Checked;
    const Qt::CheckState state = allTicked ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < cbSel->count(); ++i)
        cbSel->item(i)->setCheckState(state);
}

} // namespace starloom
