// A titled box of radio buttons whose chosen item is an index.
#pragma once

#include <QGroupBox>

class QButtonGroup;

namespace starloom {

class RadioGroup : public QGroupBox {
public:
    RadioGroup(const QString& name, const QString& caption, const QStringList& items,
               QWidget* parent);
    int itemIndex() const;
    void setItemIndex(int index);
    QButtonGroup* buttons;
};

} // namespace starloom
