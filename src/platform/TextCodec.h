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
#ifdef _WIN32
inline std::string toPath(const QString& path) {
    return path.toStdString();
}
inline QString fromPath(const std::string& path) {
    return QString::fromStdString(path);
}
#else
// A Linux file name is bytes that need not be UTF-8: a byte that is no part
// of UTF-8 travels in the QString as U+DC80..U+DCFF (as Python's
// "surrogateescape"), so that a name goes back to the very bytes it came
// from. Qt's own file functions cannot take such a name; the core's can.
std::string toPath(const QString& path);
QString fromPath(const std::string& path);
#endif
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
// A name shown on one row of a list or menu: each line break as "⏎", and
// each byte of a file name that is no UTF-8 as "\xFF", visibly.
QString onOneRow(QString name);
// True when a name from the file system holds a byte that is no UTF-8, which
// a program started with it as an argument cannot be given.
bool holdsForeignBytes(const QString& name);

// The core's messages are UTF-8 text, as the paths in them.
inline QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace starloom
