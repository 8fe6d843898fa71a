// Where the program keeps its settings: keys holding named string values, as
// the registry under the current user does. The windows side stores them with
// QSettings; tests keep them in memory.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace starloom {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool keyExists(const std::string& key) const = 0;
    virtual std::optional<std::string> readString(const std::string& key,
                                                  const std::string& name) const = 0;
    virtual void writeString(const std::string& key, const std::string& name,
                             const std::string& value) = 0;
    virtual void deleteKey(const std::string& key) = 0;
};

class MemorySettingsStore : public SettingsStore {
public:
    bool keyExists(const std::string& key) const override { return keys_.count(key) != 0; }
    std::optional<std::string> readString(const std::string& key,
                                          const std::string& name) const override;
    void writeString(const std::string& key, const std::string& name,
                     const std::string& value) override {
        keys_[key][name] = value;
    }
    void deleteKey(const std::string& key) override;

private:
    std::map<std::string, std::map<std::string, std::string>> keys_;
};

} // namespace starloom
