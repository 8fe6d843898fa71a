// Names and headers are Windows-1252 bytes; the windows show them as QString.
// Paths and messages are UTF-8.
#pragma once

#include "util/Files.h"
#include "util/Text.h"

#include <QString>
#include <exception>
#include <filesystem>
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

// Paths cross between Qt and the core here only: the core keeps them as UTF-8
// text and hands them to the file system as std::filesystem::path (wide on
// Windows), never through the local 8-bit code page.
inline std::string toPath(const QString& path) {
    return path.toStdString();
}
inline QString fromPath(const std::string& path) {
    return QString::fromStdString(path);
}
inline std::filesystem::path toFsPath(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return nativePath(toPath(path));
#endif
}
inline QString fromFsPath(const std::filesystem::path& path) {
    return fromPath(utf8Path(path));
}
// A name shown on one row of a list or menu: each line break as "⏎".
inline QString onOneRow(QString name) {
    name.replace(QStringLiteral("\r\n"), QStringLiteral("\u23CE"));
    name.replace(QLatin1Char('\n'), QChar(0x23CE));
    name.replace(QLatin1Char('\r'), QChar(0x23CE));
    return name;
}

// The core's messages are UTF-8 text, as the paths in them.
inline QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace starloom
