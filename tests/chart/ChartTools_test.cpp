/*
 * Checks which tool ChartTools makes active when several are on at once, and whom it tells about
 * it. Probe tools write their activate and deactivate calls to a shared log, as a sign and the
 * tool's number. The first test replays tables of steps on a fresh ChartTools and looks at the
 * active tool after each step. The second reads the order of the hooks from the log, counts the
 * onChanged calls and lets a waiting tool take itself off during a release.
 */
#include "chart/ChartTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace starloom;

namespace {

struct Probe : PlainChartTool {
    ChartToolId tool;
    // Belongs to the test and is shared by its probes, so their calls stand in it in the order
    // they came.
    std::string* log;
    Probe(ChartToolId id, std::string& events) : tool(id), log(&events) {}
    ChartToolId id() const override { return tool; }
    void activate() override { *log += "+" + std::to_string(static_cast<int>(tool)); }
    void deactivate() override { *log += "-" + std::to_string(static_cast<int>(tool)); }
};

} // namespace

TEST(ChartTools, ActivatingWaitsUnderTheToolsItMayNotInterrupt) {
    using Id = ChartToolId;
    // Each step activates (+) or deactivates (-) one tool; the active tool after it.
    struct Step {
        char what;
        Id tool;
        Id active;
    };
    const std::vector<Id> stampWaitsFor{Id::Replacement, Id::PickPosition};
    const std::vector<Id> pickWaitsFor{Id::Replacement};
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the second case stamp and pick both wait; when the replacement ends the pick comes first,
    // since the stamp may not interrupt it. In the third the stamp is activated twice and one
    // deactivate still removes it, so ending the pick leaves the plain tool.
    const Case cases[] = {
        {"the later tool interrupts one it may",
         {{'+', Id::StampPlacement, Id::StampPlacement},
          {'+', Id::PickPosition, Id::PickPosition},
          {'-', Id::PickPosition, Id::StampPlacement},
          {'-', Id::StampPlacement, Id::Plain}}},
        {"a tool waits under the replacement, then takes over",
         {{'+', Id::Replacement, Id::Replacement},
          {'+', Id::StampPlacement, Id::Replacement},
          {'+', Id::PickPosition, Id::Replacement},
          {'-', Id::Replacement, Id::PickPosition},
          {'-', Id::PickPosition, Id::StampPlacement}}},
        {"the stamp waits under the pick, activated again or not",
         {{'+', Id::PickPosition, Id::PickPosition},
          {'+', Id::StampPlacement, Id::PickPosition},
          {'+', Id::StampPlacement, Id::PickPosition},
          {'-', Id::StampPlacement, Id::PickPosition},
          {'-', Id::PickPosition, Id::Plain}}},
    };
    for (const Case& c : cases) {
        std::string log;
        ChartTools tools;
        Probe replacement(Id::Replacement, log), pick(Id::PickPosition, log),
            stamp(Id::StampPlacement, log);
        auto probe = [&](Id id) -> Probe& {
            return id == Id::Replacement ? replacement : id == Id::PickPosition ? pick : stamp;
        };
        for (const Step& s : c.steps) {
            Probe& tool = probe(s.tool);
            if (s.what == '+')
                tools.activate(tool, s.tool == Id::StampPlacement ? stampWaitsFor
                                     : s.tool == Id::PickPosition ? pickWaitsFor
                                                                  : std::vector<Id>{});
            else
                tools.deactivate(tool);
            EXPECT_EQ(tools.active().id(), s.active) << c.name;
        }
    }
}

TEST(ChartTools, HooksFollowTheActiveToolAndEveryActivatedToolHearsARelease) {
    std::string log;
    ChartTools tools;
    int changes = 0;
    tools.onChanged = [&] { ++changes; };
    Probe pick(ChartToolId::PickPosition, log), stamp(ChartToolId::StampPlacement, log);
    tools.activate(stamp, {ChartToolId::PickPosition});
    tools.activate(pick);
    tools.deactivate(pick);
    tools.deactivate(stamp);
    tools.deactivate(stamp);
    // StampPlacement is 3 and PickPosition 2. The stamp starts (+3), the pick interrupts it
    // (-3+2), the pick ends and the stamp comes back (-2+3), the stamp ends (-3). The tool that
    // leaves is told before the one that follows.
    EXPECT_EQ(log, "+3-3+2-2+3-3") << "the plain tool's hooks do nothing";
    EXPECT_EQ(changes, 4) << "a tool that was not on changes nothing";

    struct Ender : PlainChartTool {
        ChartTools* tools = nullptr;
        int heard = 0;
        ChartToolId id() const override { return ChartToolId::StampPlacement; }
        // Deactivates itself inside the call, so ChartTools must bear a change to its activated
        // tools while it goes through them.
        bool chartReleased() override {
            ++heard;
            tools->deactivate(*this);
            return false;
        }
    } ender;
    ender.tools = &tools;
    Probe top(ChartToolId::Replacement, log);
    tools.activate(ender);
    tools.activate(top);
    tools.chartReleased();
    EXPECT_EQ(ender.heard, 1) << "also while it waits";
    EXPECT_EQ(&tools.active(), &top);
    EXPECT_FALSE(tools.isActivated(ender));
}
