// Names and headers are Windows-1252 bytes; the windows show them as QString.
#pragma once

#include "util/Text.h"

#include <QString>
#include <optional>
#include <string>

namespace starloom {

inline QString toQt(const std::string& bytes) {
    return QString::fromStdString(cp1252ToUtf8(bytes));
}
inline std::string fromQt(const QString& text) {
    return utf8ToCp1252(text.toStdString());
}
// None when the text holds a character that the code page lacks.
inline std::optional<std::string> fromQtExact(const QString& text) {
    Cp1252Text converted = utf8ToCp1252Exact(text.toStdString());
    if (converted.unmappableAt)
        return std::nullopt;
    return std::move(converted.bytes);
}
// The message for a typed name that the code page cannot hold.
inline QString notInCodePage(const QString& text) {
    return QStringLiteral("\"") + text +
           QStringLiteral("\" holds a character that names cannot hold (they are "
                          "Windows-1252 text)");
}

// File names as the file system spells them.
inline std::string toPath(const QString& path) {
    return path.toLocal8Bit().toStdString();
}
inline QString fromPath(const std::string& path) {
    return QString::fromLocal8Bit(path);
}

} // namespace starloom
