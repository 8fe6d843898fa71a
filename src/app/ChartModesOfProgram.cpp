#include "app/ChartModesOfProgram.h"

#include "app/Program.h"
#include "planets/UPlanetView.h"
#include "planets/uSelStar.h"

namespace starloom {

bool ChartModesOfProgram::pickPositionDown() const {
    return program_.planetView && program_.planetView->pickPositionDown();
}

void ChartModesOfProgram::pickPosition(std::int32_t x, std::int32_t y) {
    if (program_.planetView)
        program_.planetView->pickPosition(x, y);
}

void ChartModesOfProgram::pickPositionUp() {
    if (program_.planetView)
        program_.planetView->pickPositionUp();
}

void ChartModesOfProgram::getNearestStar(std::int32_t X, std::int32_t Y) {
    if (program_.selStar)
        program_.selStar->getNearestStar(X, Y);
}

} // namespace starloom
