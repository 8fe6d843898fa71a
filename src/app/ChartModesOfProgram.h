// The chart's modes as the tool windows set them: the chart asks here, and
// the answer comes from the window that owns the mode.
#pragma once

#include "chart/ChartModes.h"

namespace starloom {

class Program;

class ChartModesOfProgram : public ChartModes {
public:
    explicit ChartModesOfProgram(Program& program) : program_(program) {}

    bool isNotListed(std::int32_t index) const override;
    bool replaceMode() const override;
    bool placeReplacement(std::int32_t x, std::int32_t y) override;
    bool pickPositionDown() const override;
    void pickPosition(std::int32_t x, std::int32_t y) override;
    void pickPositionUp() override;
    void getNearestStar(std::int32_t X, std::int32_t Y) override;

    bool stampAddDown() const override;
    bool stampStayDown() const override;
    void stampAddUp() override;
    void addStampToStars(std::int32_t x, std::int32_t y) override;
    const std::vector<TStampStar>& loadedStamp() const override;

private:
    Program& program_;
};

} // namespace starloom
