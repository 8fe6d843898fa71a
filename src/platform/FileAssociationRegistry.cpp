#include "platform/FileAssociationRegistry.h"

#ifdef _WIN32
#include <windows.h>
#include <shlobj.h>
#endif

namespace starloom {

namespace {

std::string classesKey(const std::string& key) {
    return kClassesRoot + key;
}

// Explorer shows the map files' new icon and opener at once, not at the next
// log-on.
void tellTheShell() {
#ifdef _WIN32
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
#endif
}

} // namespace

std::vector<std::pair<std::string, std::string>> RegistryFileAssociation::keys() const {
    // Quoted, so that a folder with spaces cannot be read as another program.
    const std::string program = "\"" + programFile_ + "\"";
    // The value of ".map" names the "Starloom" key, under which the icon and the open command are
    // found; "%1" stands for the file to open.
    return {{".map", "Starloom"},
            {"Starloom", "VGA Planets 4 map-file"},
            {"Starloom\\DefaultIcon", programFile_ + ", 1"},
            {"Starloom\\Shell\\Open", "Open with Starloom"},
            {"Starloom\\Shell\\Open\\Command", program + " \"%1\""}};
}

void RegistryFileAssociation::registerOpener() {
    for (const auto& [key, value] : keys())
        store_.writeString(classesKey(key), kDefaultValue, value);
    tellTheShell();
}

void RegistryFileAssociation::unregisterOpener() {
    store_.deleteKey(classesKey("Starloom"));
    if (store_.readString(classesKey(".map"), kDefaultValue) == std::optional<std::string>("Starloom"))
        store_.deleteKey(classesKey(".map"));
    tellTheShell();
}

bool RegistryFileAssociation::isRegistered() const {
    return store_.keyExists(classesKey(".map"));
}

} // namespace starloom
