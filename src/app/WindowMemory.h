// What the editor keeps between runs of its windows: the main window's
// geometry and state, the chart's view options, where the tool windows stood.
// Read once at start, written when the main window closes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace starloom {

class Program;
class SettingsStore;

// A window at `rect` moved wholly onto the nearest of the screens' areas when
// it lies off all of them; unchanged when it is on one.
QRect bringOnScreen(const QRect& rect, const QList<QRect>& screens);

// The window's geometry (its inside) that QWidget::saveGeometry stored, read
// without the checks with which restoreGeometry refuses a changed screen.
std::optional<QRect> storedGeometry(const QByteArray& saved);

void restoreWindows(Program& program);
void saveWindows(Program& program);
// A tool window's place as the last run left it, for one made after the start.
void restorePlace(SettingsStore& store, const char* name, QWidget& window);

inline constexpr char kWindowKey[] = "Software\\Starloom\\windows";

// A first start's window on a screen whose free area (less the task bar) is
// smaller than it, as a 1080-line screen at 144 or 192 dpi is: no larger than
// that area less the frame the system draws around it.
QSize fittedSize(QSize wanted, QSize frame, const QRect& available);
// The window resized so, and centred on its screen's free area.
void fitToScreen(QWidget& window);

} // namespace starloom
