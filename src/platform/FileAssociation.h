// Making the program the opener of *.map files on the desktop, and undoing it.
// Each system has its own way; tests use the one kept in memory.
#pragma once

#include <string>

namespace starloom {

class FileAssociation {
public:
    virtual ~FileAssociation() = default;
    // Each throws IoError with the system's text when a write fails; the
    // writes after it are not made.
    virtual void registerOpener() = 0;
    // Removes only what is ours: another program's claim on *.map stays.
    virtual void unregisterOpener() = 0;
    // Whether some program opens *.map files.
    virtual bool isRegistered() const = 0;
    // False where the program must leave the system's association alone.
    virtual bool canRegister() const { return true; }
};

// A portable program's: it makes no claim on *.map files, and removes none.
class NoFileAssociation : public FileAssociation {
public:
    void registerOpener() override {}
    void unregisterOpener() override {}
    bool isRegistered() const override { return false; }
    bool canRegister() const override { return false; }
};

// Remembers the state only.
class MemoryFileAssociation : public FileAssociation {
public:
    bool ours = false;
    bool other = false; // another program opens *.map
    void registerOpener() override { ours = true; }
    void unregisterOpener() override { ours = false; }
    bool isRegistered() const override { return ours || other; }
};

} // namespace starloom
