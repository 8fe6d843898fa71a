/*
 * Keeps the places of the windows and the chart's view options in the settings store between runs.
 * saveWindows and restoreWindows use the same entry names and text forms, so a change to one needs
 * the same change in the other. The main window is stored as Qt's own geometry and state in
 * base64, a tool window as "x,y". Restored places pass through bringOnScreen, so a window last
 * seen on a screen that is gone can still be reached. Windows made later call restorePlace
 * themselves, and fitToScreen works without the store.
 */
#include "app/WindowMemory.h"

#include "app/Program.h"
#include "app/uHistory.h"
#include "app/uMain.h"
#include "chart/uMiniMap.h"
#include "chart/MapChart.h"
#include "planets/uListOfStars.h"
#include "settings/SettingsStore.h"
#include "stamps/uStamp.h"
#include "tools/uCheckMap.h"

#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace starloom {

namespace {

// Used just to compare distances, so no root is taken. The products are 64 bits wide: an offset of
// 50000 pixels squared is 2.5 billion, too much for a 32-bit int.
std::int64_t distanceSquared(const QRect& a, const QRect& b) {
    const std::int64_t dx = a.center().x() - b.center().x();
    const std::int64_t dy = a.center().y() - b.center().y();
    return dx * dx + dy * dy;
}

QList<QRect> screenAreas() {
    QList<QRect> areas;
    // The available geometry leaves out taskbars and docks, so a window is not moved underneath
    // them.
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// The windows whose place is the user's: the planet view stands beside the
// main window whenever it opens, so it has none of its own. Null: not made
// yet, its place taken as it is made.
std::vector<std::pair<const char*, QWidget*>> toolWindows(Program& program) {
    // These names are the entries in the store, and the makers in Program pass the same ones to
    // restorePlace; a renamed one no longer finds its stored place. ifMade looks without making
    // the window.
    return {{"minimap", program.miniMap.get()},
            {"stamp", program.stamp.ifMade()},
            {"listOfStars", program.listOfStars.ifMade()},
            {"history", program.main->history.ifMade()},
            {"checkMap", program.checkMap.ifMade()}};
}

std::string number(bool on) {
    return on ? "1" : "0";
}

} // namespace

// Reads the window's rectangle straight out of the bytes of QWidget::saveGeometry. The fields must
// be read in the order and stream version Qt writes them, and the later ones exist only from a
// certain major version on. Empty or foreign bytes fail at the magic number.
std::optional<QRect> storedGeometry(const QByteArray& saved) {
    QDataStream stream(saved);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0, minor = 0;
    stream >> magic >> major >> minor;
    if (magic != 0x1D9D0CB)
        return std::nullopt;
    QRect frame, normal, geometry;
    qint32 screenNumber = 0, screenWidth = 0;
    quint8 maximized = 0, fullScreen = 0;
    stream >> frame >> normal >> screenNumber >> maximized >> fullScreen;
    if (major > 1)
        stream >> screenWidth;
    if (major > 2)
        stream >> geometry;
    const QRect window = major > 2 ? geometry : normal;
    // Bytes that end too early leave the stream in an error state, and a rectangle without width
    // or height is not valid; both give nullopt.
    if (stream.status() != QDataStream::Ok || !window.isValid())
        return std::nullopt;
    return window;
}

// Returns the rectangle unchanged if some screen shows at least 40 by 10 pixels of its top strip,
// else moves it onto the screen whose centre is nearest. On one screen of 1920 by 1080 at 0,0, a
// window of 800 by 600 at 2500,300 shows nothing and moves to 1120,300. Without screens there is
// nothing to measure against, and front() needs a list that is not empty.
QRect bringOnScreen(const QRect& rect, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return rect;
    // On a screen while enough of its title bar is there to take hold of.
    const QRect titleBar(rect.left(), rect.top(), rect.width(), 20);
    const QRect* nearest = &screens.front();
    for (const QRect& screen : screens) {
        const QRect shown = screen.intersected(titleBar);
        if (shown.width() >= 40 && shown.height() >= 10)
            return rect;
        if (distanceSquared(screen, rect) < distanceSquared(*nearest, rect))
            nearest = &screen;
    }
    // Moved, not shrunk: the window keeps its size, its top left corner on
    // the screen.
    QRect moved = rect;
    // QRect::right() is left + width - 1, hence the + 1. For a window wider than the screen the
    // inner difference falls below the left edge; max then keeps the bounds in the order clamp
    // requires, and the window starts at the left edge.
    moved.moveLeft(std::clamp(rect.left(), nearest->left(),
                              std::max(nearest->left(), nearest->right() - rect.width() + 1)));
    moved.moveTop(std::clamp(rect.top(), nearest->top(),
                             std::max(nearest->top(), nearest->bottom() - rect.height() + 1)));
    return moved;
}

// An entry missing from the store leaves the matching setting as it is.
void restoreWindows(Program& program) {
    SettingsStore& store = program.store;
    TMain& main = *program.main;
    auto read = [&](const char* name) { return store.readString(kWindowKey, name); };
    if (const auto geometry = read("main")) {
        const QByteArray saved = QByteArray::fromBase64(QByteArray::fromStdString(*geometry));
        // Qt refuses a geometry saved on a screen much wider or narrower
        // than today's: the size the user chose is kept all the same.
        if (!main.restoreGeometry(saved))
            if (const auto stored = storedGeometry(saved)) {
                const QScreen* screen = QGuiApplication::primaryScreen();
                QSize size = stored->size();
                if (screen)
                    size = size.boundedTo(screen->availableSize());
                main.resize(size);
                main.move(stored->topLeft());
            }
        // Done whichever way the geometry was set. The frame's rectangle is used because move()
        // also places the frame's corner.
        main.move(bringOnScreen(main.frameGeometry(), screenAreas()).topLeft());
    }
    if (const auto state = read("mainState"))
        main.restoreState(QByteArray::fromBase64(QByteArray::fromStdString(*state)));

    // Starts from a copy of the chart's current options, so those without an entry keep their
    // value, and applies them all in one call at the end.
    ChartOptions options = main.Map->options();
    auto flag = [&](const char* name, bool& value) {
        if (const auto text = read(name))
            value = *text == "1";
    };
    flag("names", options.names);
    flag("ids", options.ids);
    flag("temperatures", options.temperatures);
    flag("namesThatFit", options.namesThatFit);
    flag("grid", options.showGrid);
    if (const auto size = read("gridSize"))
        options.gridSize = std::atoi(size->c_str());
    // Clamped before the cast, so the enum gets a value from 0 to 2: a stored "7" becomes 2.
    if (const auto origin = read("gridOrigin"))
        options.gridOrigin = static_cast<GridOrigin>(std::clamp(std::atoi(origin->c_str()), 0, 2));
    main.setViewOptions(options);

    for (const auto& [name, window] : toolWindows(program))
        if (window)
            restorePlace(store, name, *window);
}

void restorePlace(SettingsStore& store, const char* name, QWidget& window) {
    const auto place = store.readString(kWindowKey, name);
    int x = 0, y = 0;
    // Both numbers must be read: "120,80" gives 120 and 80, while "120" alone yields one and
    // leaves the window where it is.
    if (!place || std::sscanf(place->c_str(), "%d,%d", &x, &y) != 2)
        return;
    // Just the corner is stored, so the size comes from the window as it is now.
    const QRect at =
        bringOnScreen(QRect(QPoint(x, y), window.frameGeometry().size()), screenAreas());
    window.move(at.topLeft());
    // Marked as placed, so saveWindows writes the place again even if the window is not shown in
    // this run.
    window.setAttribute(Qt::WA_Moved);
}

void saveWindows(Program& program) {
    SettingsStore& store = program.store;
    TMain& main = *program.main;
    auto write = [&](const char* name, const std::string& value) {
        store.writeString(kWindowKey, name, value);
    };
    write("main", main.saveGeometry().toBase64().toStdString());
    write("mainState", main.saveState().toBase64().toStdString());
    const ChartOptions& options = main.Map->options();
    write("names", number(options.names));
    write("ids", number(options.ids));
    write("temperatures", number(options.temperatures));
    write("namesThatFit", number(options.namesThatFit));
    write("grid", number(options.showGrid));
    write("gridSize", std::to_string(options.gridSize));
    write("gridOrigin", std::to_string(static_cast<int>(options.gridOrigin)));
    for (const auto& [name, window] : toolWindows(program)) {
        // A window never shown has no place of the user's yet; one never made
        // keeps the place it had.
        if (!window)
            continue;
        // Skipped only when both marks are missing: a window that was shown but not moved is still
        // written.
        if (!window->testAttribute(Qt::WA_Moved) &&
            !window->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        // x() and y() are the frame's corner, which is what move() takes in restorePlace, so the
        // window does not drift from run to run.
        write(name, std::to_string(window->x()) + "," + std::to_string(window->y()));
    }
}

// For 1200 by 900 wanted, a frame of 16 by 40 and 1280 by 720 available, the limit is 1264 by 680
// and the result 1200 by 680. The lower bound of 1 by 1 keeps the size positive when the frame
// alone exceeds the space.
QSize fittedSize(QSize wanted, QSize frame, const QRect& available) {
    return wanted.boundedTo(available.size() - frame).expandedTo(QSize(1, 1));
}

void fitToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    // The title bar and borders, in the window's own pixels at any scale;
    // not known before the window is first shown.
    constexpr QSize kFrame(16, 40);
    const QRect available = screen->availableGeometry();
    window.resize(fittedSize(window.size(), kFrame, available));
    // The size is read back after the resize, as a minimum size can keep the window larger than
    // asked. The frame is added so that the whole window is centred, not just its contents.
    QRect placed(QPoint(), window.size() + kFrame);
    placed.moveCenter(available.center());
    window.move(placed.topLeft());
}

} // namespace starloom
