/*
 * Builds one radio button per item and gives each the item's position as its group id, so the
 * checked id is the item index.
 */
#include "platform/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace starloom {

RadioGroup::RadioGroup(const QString& name, const QString& caption, const QStringList& items,
                       QWidget* parent)
    : QGroupBox(caption, parent), buttons(new QButtonGroup(this)) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], this);
        radio->setObjectName(name + QString::number(i));
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    layout->addStretch(1);
    setItemIndex(0);
}

int RadioGroup::itemIndex() const {
    return buttons->checkedId();
}

// An index that no button has leaves the choice unchanged; with an empty item list itemIndex()
// therefore stays -1.
void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* radio = buttons->button(index))
        radio->setChecked(true);
}

} // namespace starloom
