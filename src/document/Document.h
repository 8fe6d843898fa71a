// The one document of the run as the windows see it: the map, its history,
// the name pool and the file it came from. `history.changed` is the one
// change notification: every window refreshes itself from it.
#pragma once

#include "document/MapHistory.h"
#include "map/StarMap.h"
#include "names/NamePool.h"

#include <QString>

namespace starloom {

struct Document {
    StarMap map;
    // Every change of stars is one step here.
    MapHistory history{map};
    // The one pool of planet names; only the names dialog changes it.
    NamePool namePool;
    // The file the map was last read from or written to; empty for a new map.
    QString file;
};

} // namespace starloom
