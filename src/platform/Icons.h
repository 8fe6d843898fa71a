// Small pictures drawn in code for the tool windows' speed buttons.
#pragma once

#include <QColor>
#include <QIcon>
#include <QStyle>

#include <functional>

class QAbstractButton;
class QWidget;

namespace starloom {

// A filled triangle pointing the arrow's way, in a square of `size` px.
QIcon triangleIcon(Qt::ArrowType direction, int size, const QColor& color);

// Runs `first` once, when the widget is first shown: what it sets up costs
// nothing at start-up for a window that stays hidden.
void onFirstShow(QWidget* widget, std::function<void()> first);
// The style's standard icon on the button, looked up when it is first shown:
// a theme look-up probes every folder of the icon theme.
void setStandardIconWhenShown(QAbstractButton* button, QStyle::StandardPixmap icon);

} // namespace starloom
