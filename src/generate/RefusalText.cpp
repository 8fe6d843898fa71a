/*
 * Builds the sentence a window shows for a refused request out of the numbers in the result's
 * room, so that it can be translated. The first part says what did not fit, and a second part,
 * added when the numbers allow it, says how much would.
 */
#include "generate/RefusalText.h"

#include <QCoreApplication>

namespace starloom {

QString refusalText(const GenerateResult& result) {
    const GenerateResult::Room& room = result.room;
    // Refusals of another kind carry no counts and show as the generator
    // says them.
    if (result.status != GenerateResult::Status::NotEnoughSpace || room.count <= 0)
        return QString::fromStdString(result.message);
    const QString count = QString::number(room.count);
    // Each case is a whole phrase, so a translation is free to order its words. 500 planets with a
    // distance of 20 give "Not enough space for 500 planets 20 ly apart".
    QString text =
        room.apart > 0
            ? (room.count == 1
                   ? QCoreApplication::translate("starloom::GenerateRefusal",
                                                 "Not enough space for %1 planet %2 ly apart")
                   : QCoreApplication::translate("starloom::GenerateRefusal",
                                                 "Not enough space for %1 planets %2 ly apart"))
                  .arg(count)
                  .arg(room.apart)
            : (room.count == 1 ? QCoreApplication::translate("starloom::GenerateRefusal",
                                                             "Not enough space for %1 planet")
                               : QCoreApplication::translate("starloom::GenerateRefusal",
                                                             "Not enough space for %1 planets"))
                  .arg(count);
    if (room.width > 0) {
        // Widened before multiplying: 50000 x 50000 is 2,500,000,000, too much for 32 bits.
        const qint64 area = static_cast<qint64>(room.width) * room.height;
        const QString holds =
            room.holds == 0 ? QCoreApplication::translate("starloom::GenerateRefusal", "no planet")
            : room.holds == 1
                ? QCoreApplication::translate("starloom::GenerateRefusal", "at most 1 planet")
                : QCoreApplication::translate("starloom::GenerateRefusal", "at most %1 planets")
                      .arg(room.holds);
        // The text for %3 has its own number filled in already, so it brings no place marker that
        // a later arg could hit.
        text += QCoreApplication::translate(
                    "starloom::GenerateRefusal",
                    ": a rectangle of %1 x %2 ly holds %3 (one fewer than its %4 square ly)")
                    .arg(room.width)
                    .arg(room.height)
                    .arg(holds)
                    .arg(area);
    } else if (room.holds >= 0) {
        // Without a width only an estimate is known; a negative holds means not even that, and
        // nothing is added.
        text +=
            QCoreApplication::translate("starloom::GenerateRefusal", ": this shape holds about %1")
                .arg(room.holds);
    }
    return text;
}

} // namespace starloom
