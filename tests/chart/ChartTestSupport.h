// Small maps and a scriptable stand-in for the other windows' modes.
#pragma once

#include "chart/ChartModes.h"
#include "map/StarMap.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace starloom::test {

inline TStars star(std::uint16_t x, std::uint16_t y, std::uint16_t type = 1,
                   std::string name = "") {
    TStars s;
    s.x = x;
    s.y = y;
    s.starType = type;
    s.name = std::move(name);
    return s;
}

// The start values' extent (maxSize 3000, view at 2500, 2500) with these stars.
inline StarMap mapOf(std::vector<TStars> stars) {
    StarMap map;
    map.stars = std::move(stars);
    return map;
}

struct FakeModes : ChartModes {
    std::set<std::int32_t> waiting; // replacement list
    bool replacing = false;
    bool spotFree = true;
    bool picking = false;
    bool stampDown = false;
    bool stayDown = false;
    std::vector<TStampStar> stamp;
    std::vector<std::pair<std::int32_t, std::int32_t>> placed, picked, stamped, clicks;
    int pickUps = 0;
    int stampUps = 0;

    bool isNotListed(std::int32_t index) const override { return !waiting.count(index); }
    bool replaceMode() const override { return replacing; }
    bool placeReplacement(std::int32_t x, std::int32_t y) override {
        if (!spotFree)
            return false;
        placed.emplace_back(x, y);
        return true;
    }
    bool pickPositionDown() const override { return picking; }
    void pickPosition(std::int32_t x, std::int32_t y) override { picked.emplace_back(x, y); }
    void pickPositionUp() override {
        picking = false;
        ++pickUps;
    }
    bool stampAddDown() const override { return stampDown; }
    bool stampStayDown() const override { return stayDown; }
    void stampAddUp() override {
        stampDown = false;
        ++stampUps;
    }
    void addStampToStars(std::int32_t x, std::int32_t y) override { stamped.emplace_back(x, y); }
    const std::vector<TStampStar>& loadedStamp() const override { return stamp; }
    void getNearestStar(std::int32_t X, std::int32_t Y) override { clicks.emplace_back(X, Y); }
};

} // namespace starloom::test
