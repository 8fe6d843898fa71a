// The modes that other tool windows put the map chart into, as the chart reads
// them. Every default is "off", so the chart works before those windows exist.
#pragma once

#include "stamps/StampStar.h"

#include <cstdint>
#include <vector>

namespace starloom {

class ChartModes {
public:
    virtual ~ChartModes() = default;

    // Replacement: stars waiting for a new position are neither drawn nor
    // selectable.
    virtual bool isNotListed(std::int32_t /*index*/) const { return true; }
    virtual bool replaceMode() const { return false; }
    // Places the waiting star at the ly point when no other star stands there;
    // false when the spot is taken and nothing changed.
    virtual bool placeReplacement(std::int32_t /*x*/, std::int32_t /*y*/) { return false; }

    // The planet view's pick-position button.
    virtual bool pickPositionDown() const { return false; }
    virtual void pickPosition(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void pickPositionUp() {}

    // The stamp palette's "add" button and "stay down" box.
    virtual bool stampAddDown() const { return false; }
    virtual bool stampStayDown() const { return false; }
    virtual void stampAddUp() {}
    // Adds the loaded stamp centred on the ly point and refreshes the list of
    // stars.
    virtual void addStampToStars(std::int32_t /*x*/, std::int32_t /*y*/) {}
    // The palette's loaded stamp: star offsets in ly from its centre.
    virtual const std::vector<TStampStar>& loadedStamp() const {
        static const std::vector<TStampStar> none;
        return none;
    }

    // A click on the chart at px (X, Y): the star chooser picks the nearest
    // star.
    virtual void getNearestStar(std::int32_t /*X*/, std::int32_t /*Y*/) {}
};

} // namespace starloom
