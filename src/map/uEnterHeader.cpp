/*
 * Lets the user edit the map's header in a single field: FormShow copies the header in, OK writes
 * the field back to the map and accepts the dialog, and Cancel rejects it without touching the
 * map.
 */
#include "map/uEnterHeader.h"

#include "map/MapFile.h"
#include "map/StarMap.h"
#include "platform/TextCodec.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace starloom {

TenterHeader::TenterHeader(StarMap& map, QWidget* parent) : QDialog(parent), map_(map) {
    setObjectName(QStringLiteral("enterHeader"));
    setWindowTitle(tr("enter header"));
    inHeader = new QLineEdit(this);
    inHeader->setObjectName(QStringLiteral("inHeader"));
    // QLineEdit cuts longer text to this length, whether typed, pasted or set by FormShow.
    inHeader->setMaxLength(static_cast<int>(kHeaderLength));
    inHeader->setMinimumWidth(420);
    Button1 = new QPushButton(tr("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    bbCancel = new QPushButton(tr("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(bbCancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inHeader);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TenterHeader::FormShow() {
    inHeader->setText(toQt(trimControl(map_.mapHeader)));
}

void TenterHeader::Button1Click() {
    // The header is stored before accept, so code that runs once the dialog closes finds the new
    // text in the map.
    map_.mapHeader = fromQt(inHeader->text());
    accept();
}

} // namespace starloom
