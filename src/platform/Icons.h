// Small pictures drawn in code for the tool windows' speed buttons.
#pragma once

#include <QColor>
#include <QIcon>

namespace starloom {

// A filled triangle pointing the arrow's way, in a square of `size` px.
QIcon triangleIcon(Qt::ArrowType direction, int size, const QColor& color);

} // namespace starloom
