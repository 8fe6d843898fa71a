#include "platform/MapFolder.h"

#include "platform/TextCodec.h"

#include <QDir>

#include <filesystem>

#include <algorithm>

namespace starloom {

QStringList mapFiles(const QString& folder) {
#ifndef Q_OS_WIN
    // Listed by the file system's own bytes: Qt's listing leaves out a name
    // that is no UTF-8.
    QStringList names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(toFsPath(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code kind;
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(kind) && name.size() > 4 && name.ends_with(".map"))
            names << fromPath(name);
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
#else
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
#endif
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
