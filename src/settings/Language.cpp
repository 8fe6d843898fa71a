#include "settings/Language.h"

#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTranslator>

namespace starloom {

QString storedLanguage(const SettingsStore& store) {
    return QString::fromStdString(store.readString(kLanguageKey, "language").value_or(""));
}

void storeLanguage(SettingsStore& store, const QString& language) {
    store.writeString(kLanguageKey, "language", language.toStdString());
}

QStringList translatedLanguages() {
    return {QStringLiteral("de")};
}

QString uiLanguage(const SettingsStore& store, const QString& systemLanguage) {
    const QString stored = storedLanguage(store);
    if (stored == QLatin1String("en") || translatedLanguages().contains(stored))
        return stored;
    return translatedLanguages().contains(systemLanguage) ? systemLanguage
                                                          : QStringLiteral("en");
}

bool installLanguage(QCoreApplication& app, QTranslator& translator, const QString& language) {
    if (!translatedLanguages().contains(language) ||
        !translator.load(QStringLiteral(":/translations/starloom_") + language))
        return false;
    return app.installTranslator(&translator);
}

} // namespace starloom
