// The map files of a folder, as the dialogs that pick one list them.
#pragma once

#include <QStringList>

namespace starloom {

// The "*.map" files of the folder, in alphabetical order without regard to
// case. The extension is matched exactly: only those are read as binary maps.
QStringList mapFiles(const QString& folder);

// Each non-empty entry without its last four characters, in the same order.
QStringList NoExt(const QStringList& list);

} // namespace starloom
