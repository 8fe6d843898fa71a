// Names and headers are Windows-1252 bytes; the windows show them as QString.
#pragma once

#include "util/Text.h"

#include <QString>
#include <string>

namespace starloom {

inline QString toQt(const std::string& bytes) {
    return QString::fromStdString(cp1252ToUtf8(bytes));
}
inline std::string fromQt(const QString& text) {
    return utf8ToCp1252(text.toStdString());
}

// File names as the file system spells them.
inline std::string toPath(const QString& path) {
    return path.toLocal8Bit().toStdString();
}
inline QString fromPath(const std::string& path) {
    return QString::fromLocal8Bit(path);
}

} // namespace starloom
