/*
 * Maps registry-style keys with backslashes onto QSettings, either in one INI file or in the
 * system's own store. Every operation opens a fresh QSettings for its key through open(), which
 * holds the whole mapping, so no settings object is shared between calls. Writes and deletions
 * sync at once, which lets a failed write be thrown as an IoError while the caller can still
 * react.
 */
#include "platform/QtSettingsStore.h"

#include "platform/TextCodec.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace starloom {

// Gives a settings object already placed at the key, so callers use bare value names. In the INI
// file that is a group, elsewhere a store of its own.
std::unique_ptr<QSettings> QtSettingsStore::open(const std::string& key) const {
    const QString k = QString::fromStdString(key);
    if (!iniFile_.isEmpty()) {
        QString group = k;
        // The longer prefix must come first: "Software\Starloom\path" becomes "path", while
        // "Software\" tried first would leave "Starloom\path". Only one prefix is cut.
        for (const QLatin1String prefix : {QLatin1String("Software\\Starloom\\"),
                                            QLatin1String("Software\\")})
            if (group.startsWith(prefix, Qt::CaseInsensitive)) {
                group.remove(0, prefix.size());
                break;
            }
        auto settings = std::make_unique<QSettings>(iniFile_, QSettings::IniFormat);
        // QSettings separates nested groups with a slash, so "a\b" becomes the group "a/b".
        settings->beginGroup(group.replace(QLatin1Char('\\'), QLatin1Char('/')));
        return settings;
    }
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + k,
                                       QSettings::NativeFormat);
#else
    // "Software\Organisation\Application[\Sub...]": the organisation names the
    // folder, the rest the file.
    QStringList parts = k.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() &&
        parts.front().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.pop_front();
    // "Software\Starloom\path\sub" gives the organisation Starloom and the application "path-sub".
    // With nothing after the organisation, its name serves for both.
    const QString organisation = parts.isEmpty() ? QStringLiteral("Starloom") : parts.takeFirst();
    const QString application = parts.isEmpty() ? organisation : parts.join(QLatin1Char('-'));
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                       application);
#endif
}

bool QtSettingsStore::keyExists(const std::string& key) const {
    auto settings = open(key);
    // A group in the INI file exists only through its contents, so one without values or subgroups
    // counts as missing.
    if (!iniFile_.isEmpty())
        return !settings->childKeys().isEmpty() || !settings->childGroups().isEmpty();
#ifdef Q_OS_WIN
    return !settings->childKeys().isEmpty() || !settings->childGroups().isEmpty();
#else
    // Opening QSettings creates no file, so the look-up itself cannot make the key exist.
    return QFileInfo::exists(settings->fileName());
#endif
}

std::optional<std::string> QtSettingsStore::readString(const std::string& key,
                                                       const std::string& name) const {
    auto settings = open(key);
    const QString n = QString::fromStdString(name);
    // Tells a value that is missing from one stored as an empty string.
    if (!settings->contains(n))
        return std::nullopt;
    return settings->value(n).toString().toStdString();
}

void QtSettingsStore::writeString(const std::string& key, const std::string& name,
                                  const std::string& value) {
    auto settings = open(key);
    settings->setValue(QString::fromStdString(name), QString::fromStdString(value));
    // QSettings would otherwise write later, and status() could not yet tell whether the file took
    // the value.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw IoError("Could not write " +
                      (iniFile_.isEmpty() ? key + "\\" + name
                                          : "\"" + toPath(QDir::toNativeSeparators(iniFile_)) + "\"") +
                      ": " +
                      (settings->status() == QSettings::AccessError ? "access denied"
                                                                    : "format error"));
}

void QtSettingsStore::deleteKey(const std::string& key) {
    if (!iniFile_.isEmpty()) {
        // The key's section with its subsections; the rest of the file stays.
        auto settings = open(key);
        // An empty name removes everything in the current group, which is the one that open()
        // entered.
        settings->remove(QString());
        settings->sync();
        return;
    }
#ifdef Q_OS_WIN
    // A key goes with its subkeys by removing it from its parent.
    const auto cut = key.rfind('\\');
    // "Software\Starloom\path" is cut into the parent "Software\Starloom" and the child "path". A
    // key without a backslash has no parent here and is cleared below.
    if (cut != std::string::npos) {
        auto parent = open(key.substr(0, cut));
        parent->remove(QString::fromStdString(key.substr(cut + 1)));
        parent->sync();
        return;
    }
#endif
    auto settings = open(key);
    settings->clear();
    // Must come before the file is removed: a change still pending would be written when
    // `settings` is destroyed and create the file again.
    settings->sync();
#ifndef Q_OS_WIN
    // keyExists goes by the file, so an emptied one left behind would still count as a key.
    QFile::remove(settings->fileName());
#endif
}

} // namespace starloom
