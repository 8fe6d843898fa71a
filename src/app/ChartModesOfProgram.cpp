/*
 * Answers the chart's questions about its modes by passing each one to the tool window that
 * program_ holds for it. The window pointer is tested on every call, so the chart can ask while a
 * window does not exist. A missing window then means that its mode is off and that its actions do
 * nothing.
 */
#include "app/ChartModesOfProgram.h"

#include "app/Program.h"
#include "planets/UPlanetView.h"
#include "planets/uSelStar.h"
#include "stamps/uReplace.h"
#include "stamps/uStamp.h"

namespace starloom {

// Without the replace window every star counts as not listed, so the fallback here is true, unlike
// the other questions.
bool ChartModesOfProgram::isNotListed(std::int32_t index) const {
    return !program_.replace || program_.replace->isNotListed(index);
}

bool ChartModesOfProgram::replaceMode() const {
    return program_.replace && program_.replace->replaceMode();
}

bool ChartModesOfProgram::placeReplacement(std::int32_t x, std::int32_t y) {
    return program_.replace && program_.replace->placeShown(x, y);
}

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

bool ChartModesOfProgram::stampAddDown() const {
    return program_.stamp && program_.stamp->addDown();
}

bool ChartModesOfProgram::stampStayDown() const {
    return program_.stamp && program_.stamp->stayDown();
}

void ChartModesOfProgram::stampAddUp() {
    if (program_.stamp)
        program_.stamp->releaseAdd();
}

void ChartModesOfProgram::addStampToStars(std::int32_t x, std::int32_t y) {
    if (program_.stamp)
        program_.stamp->addStampToStars(x, y);
}

// The reference points into the stamp window's own data and must not be kept beyond it. Naming the
// base class picks its version; an unqualified call would recurse.
const std::vector<TStampStar>& ChartModesOfProgram::loadedStamp() const {
    return program_.stamp ? program_.stamp->loadedStamp.stars : ChartModes::loadedStamp();
}

} // namespace starloom
