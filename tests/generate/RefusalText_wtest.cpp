/*
 * Compares the text a refused galaxy request shows with the text expected, once in English and
 * once in German. A table of requests that cannot be met goes through one helper, which asks the
 * early check first and falls back to a real generation. The English test also holds the result's
 * status to NotEnoughSpace, which the German one leaves alone.
 */
#include "generate/RefusalText.h"

#include "map/StarMap.h"
#include "names/NamePool.h"
#include "support/German.h"

#include <gtest/gtest.h>

using namespace starloom;

namespace {

struct Case {
    GalaxyRequest request;
    const char* german;
};

// The first three sit just past the rectangle's limit of width x height - 1: 10 x 10 holds 99, so
// 100 is one too many, 1 x 1 holds 0 and 2 x 1 holds 1. They bring out the separate wordings for
// none and for at most.
const Case kCases[] = {
    {{GalaxyShape::Rectangle, 1, 10, 10, 100},
     "Nicht genug Platz für 100 Planeten: ein Rechteck von 10 x 10 Lj fasst höchstens 99 "
     "Planeten (einen weniger als seine 100 Quadrat-Lj)"},
    {{GalaxyShape::Rectangle, 1, 1, 1, 1},
     "Nicht genug Platz für 1 Planeten: ein Rechteck von 1 x 1 Lj fasst keinen Planeten (einen "
     "weniger als seine 1 Quadrat-Lj)"},
    {{GalaxyShape::Rectangle, 1, 2, 1, 2},
     "Nicht genug Platz für 2 Planeten: ein Rechteck von 2 x 1 Lj fasst höchstens 1 Planeten "
     "(einen weniger als seine 2 Quadrat-Lj)"},
    {{GalaxyShape::Ellipse, 1, 4, 4, 200}, "Nicht genug Platz für 200 Planeten"},
    {{GalaxyShape::Rectangle, 1, 3000, 3000, 1700, 2, 50, 8, {}, 80},
     "Nicht genug Platz für 1700 Planeten im Abstand von 80 Lj: diese Form fasst etwa 1613"},
};

// Refused before any star is drawn, or by the drawing.
GenerateResult refusalOf(const GalaxyRequest& request) {
    if (auto refused = galaxyRefusal(request))
        return *refused;
    // The early check found nothing to refuse, so the answer has to come from trying.
    StarMap map;
    NamePool pool;
    return newUniverse(map, pool, request);
}

// In English a window shows the generator's own words, as the batch tool
// prints them.
TEST(RefusalText, InEnglishTheGeneratorsOwnWords) {
    for (const Case& c : kCases) {
        const GenerateResult refused = refusalOf(c.request);
        ASSERT_EQ(refused.status, GenerateResult::Status::NotEnoughSpace) << c.german;
        EXPECT_EQ(refusalText(refused).toStdString(), refused.message);
    }
}

TEST(RefusalText, InGermanTheWholeRefusal) {
    const test::InGerman german;
    ASSERT_TRUE(german.installed());
    for (const Case& c : kCases) {
        EXPECT_EQ(refusalText(refusalOf(c.request)), QString::fromUtf8(c.german));
    }
    // A refusal that carries no counts stays as it was said.
    const GalaxyRequest tooFar{GalaxyShape::Rectangle, 1, 3000, 3000, 10, 2, 50, 8, {}, 5000};
    // The German translation is still in force here, yet the expected text is the generator's own
    // message.
    const auto refused = galaxyRefusal(tooFar);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refusalText(*refused).toStdString(), refused->message);
}

} // namespace
