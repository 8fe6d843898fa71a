// The language of the editor's texts: English, the texts of the source, or a
// translation compiled into the program. Chosen by the system's language
// unless the options dialog stored a choice.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace starloom {

class SettingsStore;

inline constexpr char kLanguageKey[] = "Software\\Starloom\\language";

// "en", "de", or "" for the system's language.
QString storedLanguage(const SettingsStore& store);
void storeLanguage(SettingsStore& store, const QString& language);
// The language to show: the stored one, else the system's where a
// translation exists, else English.
QString uiLanguage(const SettingsStore& store, const QString& systemLanguage);
// The languages with a translation, besides English.
QStringList translatedLanguages();
// Loads the language's translation into `translator` and installs it; false
// (and nothing installed) for English or a language without one.
bool installLanguage(QCoreApplication& app, QTranslator& translator, const QString& language);

} // namespace starloom
