/*
 * Keeps the language choice in the settings store, settles which language to show and loads its
 * translation. A supported stored choice wins over the system's language, and English needs no
 * translation because the source texts are English. The string tables at the top are not read by
 * this code: they mark Qt's own texts so that Qt's translation tools collect them under Qt's
 * contexts.
 */
#include "settings/Language.h"

#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTranslator>

namespace starloom {

namespace {

// Qt's own buttons of message boxes and button boxes ask these; no
// translation of Qt ships with the program, so its own carries them.
[[maybe_unused]] constexpr const char* kQtButtons[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),  QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Close"), QT_TRANSLATE_NOOP("QGnomeTheme", "&OK"),
    QT_TRANSLATE_NOOP("QGnomeTheme", "&Cancel"),
};

// The names of keys in shortcuts as menus and the help show them.
[[maybe_unused]] constexpr const char* kQtKeys[] = {
    QT_TRANSLATE_NOOP("QShortcut", "Ctrl"), QT_TRANSLATE_NOOP("QShortcut", "Shift"),
    QT_TRANSLATE_NOOP("QShortcut", "Alt"),  QT_TRANSLATE_NOOP("QShortcut", "Del"),
    QT_TRANSLATE_NOOP("QShortcut", "Esc"),
};

// Qt's own file dialog, where the desktop offers none of its own.
[[maybe_unused]] constexpr const char* kQtFileDialog[] = {
    QT_TRANSLATE_NOOP("QFileDialog", "Look in:"),
    QT_TRANSLATE_NOOP("QFileDialog", "Files of type:"),
    QT_TRANSLATE_NOOP("QFileDialog", "File &name:"),
    QT_TRANSLATE_NOOP("QFileDialog", "Directory:"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Open"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Save"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Choose"),
    QT_TRANSLATE_NOOP("QFileDialog", "Go back"),
    QT_TRANSLATE_NOOP("QFileDialog", "Go forward"),
    QT_TRANSLATE_NOOP("QFileDialog", "Go to the parent directory"),
    QT_TRANSLATE_NOOP("QFileDialog", "Create a New Folder"),
    QT_TRANSLATE_NOOP("QFileDialog", "Change to list view mode"),
    QT_TRANSLATE_NOOP("QFileDialog", "Change to detail view mode"),
    QT_TRANSLATE_NOOP("QFileDialog", "Show &hidden files"),
    QT_TRANSLATE_NOOP("QFileDialog", "&New Folder"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Rename"),
    QT_TRANSLATE_NOOP("QFileDialog", "&Delete"),
    QT_TRANSLATE_NOOP("QFileDialog", "New Folder"),
    QT_TRANSLATE_NOOP("QFileDialog", "Recent Places"),
    QT_TRANSLATE_NOOP("QFileDialog", "Are you sure you want to delete '%1'?"),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Name"),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Size"),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Date Modified"),
    QT_TRANSLATE_NOOP("QFileSystemModel", "Computer"),
};
// QT_TRANSLATE_NOOP3 expands to a braced pair of text and comment, so its entries need a struct
// where the plain tables hold bare strings.
struct QtText {
    const char* source;
    const char* comment;
};
// The comment is part of the lookup: Qt finds these translations only if it asks with the same
// one.
[[maybe_unused]] constexpr QtText kQtFileDialogTypes[] = {
    QT_TRANSLATE_NOOP3("QFileSystemModel", "Type", "All other platforms"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms"),
};

} // namespace

// A value that is missing and one stored as "" give the same result, the system's language.
QString storedLanguage(const SettingsStore& store) {
    return QString::fromStdString(store.readString(kLanguageKey, "language").value_or(""));
}

void storeLanguage(SettingsStore& store, const QString& language) {
    store.writeString(kLanguageKey, "language", language.toStdString());
}

// Each code listed here needs a resource named starloom_ plus the code. The options dialog fills
// its language box separately, so a new language has to be added there too.
QStringList translatedLanguages() {
    return {QStringLiteral("de")};
}

// With nothing stored, a system language of "de" gives "de" and "fr" gives "en". A stored code
// without a translation is passed over in the same way as an empty one.
QString uiLanguage(const SettingsStore& store, const QString& systemLanguage) {
    const QString stored = storedLanguage(store);
    if (stored == QLatin1String("en") || translatedLanguages().contains(stored))
        return stored;
    // The match is exact, so the caller passes the bare code: "de_DE" would end up as "en".
    return translatedLanguages().contains(systemLanguage) ? systemLanguage : QStringLiteral("en");
}

// Qt does not take ownership of an installed translator, so it must live as long as its texts are
// wanted.
bool installLanguage(QCoreApplication& app, QTranslator& translator, const QString& language) {
    if (!translatedLanguages().contains(language) ||
        !translator.load(QStringLiteral(":/translations/starloom_") + language))
        return false;
    return app.installTranslator(&translator);
}

} // namespace starloom
