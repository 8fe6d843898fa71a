// The settings store over QSettings' native format: on Windows the registry
// under the current user itself, elsewhere the per-user settings file with the
// same key and value names ("Software\Starloom\path" is Starloom/path.conf).
// A portable program keeps them in one INI file instead, a section per key
// ("Software\Starloom\path" is [path]).
#pragma once

#include "settings/SettingsStore.h"

#include <QSettings>

#include <memory>

namespace starloom {

class QtSettingsStore : public SettingsStore {
public:
    // The system's store, or the INI file when one is named.
    explicit QtSettingsStore(QString iniFile = {}) : iniFile_(std::move(iniFile)) {}

    bool keyExists(const std::string& key) const override;
    std::optional<std::string> readString(const std::string& key,
                                          const std::string& name) const override;
    void writeString(const std::string& key, const std::string& name,
                     const std::string& value) override;
    void deleteKey(const std::string& key) override;

private:
    std::unique_ptr<QSettings> open(const std::string& key) const;
    QString iniFile_;
};

} // namespace starloom
