/*
 * Lists a folder's map files in an order that does not depend on the file system, and shortens
 * names for display.
 */
#include "platform/MapFolder.h"

#include <QDir>

#include <algorithm>

namespace starloom {

QStringList mapFiles(const QString& folder) {
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.map")});
#ifdef Q_OS_WIN
    // As the system's own file list: "X.MAP" is a map there.
    dir.setFilter(QDir::Files);
#else
    dir.setFilter(QDir::Files | QDir::CaseSensitive);
#endif
    dir.setSorting(QDir::Unsorted);
    QStringList names = dir.entryList();
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QStringList NoExt(const QStringList& list) {
    QStringList result;
    // "galaxy.map" gives "galaxy". An entry of fewer than four characters gives an empty string:
    // the clamp to 0 matters, since left() returns the whole string for a negative length.
    for (const QString& entry : list)
        if (!entry.isEmpty())
            result << entry.left(std::max<qsizetype>(0, entry.size() - 4));
    return result;
}

} // namespace starloom
