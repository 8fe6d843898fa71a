// A settings store that refuses every write after the first `allowed` ones,
// as a store without the rights to write.
#pragma once

#include "settings/SettingsStore.h"
#include "util/Errors.h"

namespace starloom::test {

class FailingStore : public MemorySettingsStore {
public:
    int allowed = 1000;
    void writeString(const std::string& key, const std::string& name,
                     const std::string& value) override {
        if (allowed-- <= 0)
            throw IoError("Could not write " + key + "\\" + name + ": access denied");
        MemorySettingsStore::writeString(key, name, value);
    }
};

} // namespace starloom::test
