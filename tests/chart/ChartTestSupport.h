// Small maps and scriptable stand-ins for the other windows' chart tools.
#pragma once

#include "chart/ChartInput.h"
#include "chart/ChartTools.h"
#include "map/StarMap.h"
#include "stamps/StampStar.h"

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

// Puts a tool on the chart or takes it off by assignment, as a window's
// button does, with the precedence the real tools declare.
class ToolSwitch {
public:
    // The list is copied into a vector because the array behind an initializer_list ends with the
    // expression that built it.
    ToolSwitch(ChartTools& tools, ChartTool& tool, std::initializer_list<ChartToolId> mayNotInterrupt)
        : tools_(tools), tool_(tool), mayNotInterrupt_(mayNotInterrupt) {}
    // A copy would be a second switch for the same tool. The deletion also keeps FakeModes from
    // being copied, whose tools, switches and onClick refer back to the one object they were built
    // in.
    ToolSwitch(const ToolSwitch&) = delete;
    // Assigning true to a tool that is already on does nothing. Otherwise it activates the tool,
    // which need not make it the active one: it may wait under a tool named in mayNotInterrupt_.
    ToolSwitch& operator=(bool on) {
        if (!on)
            tools_.deactivate(tool_);
        else if (!tools_.isActivated(tool_))
            tools_.activate(tool_, mayNotInterrupt_);
        return *this;
    }
    // Copies the on or off state, not the tool. Without this overload, assigning one switch to
    // another would pick the implicit copy assignment, which the reference members delete, instead
    // of going through bool.
    ToolSwitch& operator=(const ToolSwitch& other) { return *this = static_cast<bool>(other); }
    operator bool() const { return tools_.isActivated(tool_); }

private:
    ChartTools& tools_;
    ChartTool& tool_;
    std::vector<ChartToolId> mayNotInterrupt_;
};

// The chart's tools with scriptable stand-ins for the other windows' tools.
struct FakeModes : ChartTools {
    struct Replace : PlainChartTool {
        FakeModes& m;
        explicit Replace(FakeModes& modes) : m(modes) {}
        ChartToolId id() const override { return ChartToolId::Replacement; }
        ChartCursor cursor() const override { return ChartCursor::Cross; }
        bool hidesStar(std::int32_t index) const override { return m.waiting.count(index) > 0; }
        bool bands() const override { return false; }
        // While spotFree is false nothing is recorded and the response goes back as constructed.
        ChartResponse place(ChartInput&, std::int32_t x, std::int32_t y, const ChartClick&) override {
            ChartResponse response;
            if (m.spotFree) {
                m.placed.emplace_back(x, y);
                response.repaint = true;
            }
            return response;
        }
    };
    struct Pick : PlainChartTool {
        FakeModes& m;
        explicit Pick(FakeModes& modes) : m(modes) {}
        ChartToolId id() const override { return ChartToolId::PickPosition; }
        ChartCursor cursor() const override { return ChartCursor::Cross; }
        bool bands() const override { return false; }
        ChartResponse place(ChartInput&, std::int32_t x, std::int32_t y, const ChartClick&) override {
            m.picked.emplace_back(x, y);
            return repainting();
        }
        // Switches itself off through the ToolSwitch, so deactivate runs while ChartTools is still
        // inside its own chartReleased.
        bool chartReleased() override {
            m.picking = false;
            ++m.pickUps;
            return true;
        }
    };
    struct StampTool : PlainChartTool {
        FakeModes& m;
        explicit StampTool(FakeModes& modes) : m(modes) {}
        ChartToolId id() const override { return ChartToolId::StampPlacement; }
        bool bands() const override { return false; }
        ChartResponse place(ChartInput&, std::int32_t x, std::int32_t y, const ChartClick&) override {
            m.stamped.emplace_back(x, y);
            return repainting();
        }
        ChartResponse hover(ChartInput& chart, std::int32_t x, std::int32_t y) override {
            chart.setStampMouse({x, y});
            return repainting();
        }
        // One release ends the stamp unless stayDown is set; stampUps counts just the releases
        // that ended it.
        bool chartReleased() override {
            if (!m.stayDown) {
                m.stampDown = false;
                ++m.stampUps;
            }
            return false;
        }
        // Each stamp star is an offset in light years from the mouse: offset (-300, 120) with the
        // mouse at (2500, 2500) is drawn at (2200, 2620). The sum is made in 64 bits so that it
        // cannot wrap before the conversion.
        void drawOverlay(ChartLayout& out, const Viewport& viewport, StampMouse mouse) const override {
            for (const TStampStar& offset : m.stamp)
                out.stampStars.push_back({viewport.LyToPx(std::int64_t{offset.x} + mouse.x, false),
                                          viewport.LyToPx(std::int64_t{offset.y} + mouse.y, true)});
        }
    };

    Replace replaceTool{*this};
    Pick pickTool{*this};
    StampTool stampTool{*this};

    std::set<std::int32_t> waiting; // replacement list
    // The empty list means that the replacement waits for no other tool, while picking waits for
    // it and the stamp for both.
    ToolSwitch replacing{*this, replaceTool, {}};
    bool spotFree = true;
    ToolSwitch picking{*this, pickTool, {ChartToolId::Replacement}};
    ToolSwitch stampDown{*this, stampTool, {ChartToolId::Replacement, ChartToolId::PickPosition}};
    bool stayDown = false;
    std::vector<TStampStar> stamp;
    std::vector<std::pair<std::int32_t, std::int32_t>> placed, picked, stamped, clicks;
    int pickUps = 0;
    int stampUps = 0;

    // Only the replacement tool goes through add; the other two come in when their switches
    // activate them. The click handler keeps this, so the object must stay where it was built.
    FakeModes() {
        add(replaceTool);
        onClick = [this](std::int32_t X, std::int32_t Y) { clicks.emplace_back(X, Y); };
    }
};

} // namespace starloom::test
