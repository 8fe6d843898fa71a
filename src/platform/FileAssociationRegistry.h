// The association in the Windows way: keys of the per-user classes root
// (HKCU\Software\Classes, no administrator rights needed) in the settings store.
#pragma once

#include "platform/FileAssociation.h"
#include "settings/SettingsStore.h"

#include <string>
#include <utility>
#include <vector>

namespace starloom {

inline constexpr char kClassesRoot[] = "Software\\Classes\\";
// The name that stands for a key's unnamed value.
inline constexpr char kDefaultValue[] = "Default";

class RegistryFileAssociation : public FileAssociation {
public:
    // `programFile` is the full path of the program to start.
    RegistryFileAssociation(SettingsStore& store, std::string programFile)
        : store_(store), programFile_(std::move(programFile)) {}

    // The keys below the classes root with their default values, in the order
    // they are written.
    std::vector<std::pair<std::string, std::string>> keys() const;

    void registerOpener() override;
    void unregisterOpener() override;
    bool isRegistered() const override;

private:
    SettingsStore& store_;
    std::string programFile_;
};

} // namespace starloom
