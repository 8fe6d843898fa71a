// Controls made the way every dialog of the program makes them: named after
// the control, so that tests find them, and buttons that Enter does not press.
#pragma once

#include <QLabel>
#include <QPushButton>

namespace starloom {

// Enter belongs to the edit fields, not to whichever button had focus last.
inline QPushButton* namedButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

inline QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace starloom
