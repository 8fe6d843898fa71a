/*
 * Checks the mapping between ly and px on a square chart, the search for the star nearest to a
 * point, and the deletion of a picked star. A StampBox ties a pixel box to a stamp size; its bool
 * argument selects the y axis, which grows upward in ly and downward in px. The picked star is an
 * index into the star list, so deletion has to update list and index together.
 */
#include "stamps/StampBox.h"

#include <gtest/gtest.h>

using namespace starloom;

namespace {

TEST(StampBox, EditorTransforms) {
    struct Case {
        std::int32_t size;
        std::int64_t lyX, lyY, pxX, pxY;
    } const cases[] = {
        {247, 10, 10, 133, 113},
        {247, 0, 0, 123, 123},
        {494, -247, 247, 0, 0},
        {494, 247, -247, 247, 247},
    };
    for (const Case& c : cases) {
        const StampBox box{kEditorBox, kEditorBox, c.size};
        EXPECT_EQ(box.pxToLy(c.pxX, false), c.lyX) << c.size;
        EXPECT_EQ(box.pxToLy(c.pxY, true), c.lyY) << c.size;
        // At size 494 one px covers two ly, so the way back is checked only where one px is one
        // ly.
        if (c.size == 247) {
            EXPECT_EQ(box.lyToPx(c.lyX, false), c.pxX);
            EXPECT_EQ(box.lyToPx(c.lyY, true), c.pxY);
        }
    }
}

TEST(StampBox, PreviewTransformAndSizesBelowOne) {
    const StampBox preview{kPreviewBox, kPreviewBox, 100};
    EXPECT_EQ(preview.lyToPx(0, false), 43);
    EXPECT_EQ(preview.lyToPx(0, true), 43);
    EXPECT_EQ(preview.lyToPx(50, false), 87); // Round(43.5) + 43
    // Sizes below 1 count as 1, so one ly spans the whole box: 87 + 43 = 130 on x and -87 + 43 =
    // -44 on y.
    for (const std::int32_t size : {0, -5, 1}) {
        const StampBox box{kPreviewBox, kPreviewBox, size};
        EXPECT_EQ(box.lyToPx(1, false), 130) << size;
        EXPECT_EQ(box.lyToPx(1, true), -44) << size;
        EXPECT_EQ(box.pxToLy(130, false), 1) << size;
    }
}

TEST(StampBox, PickNearestTakesTheLowestIndexOnATie) {
    const std::vector<TStampStar> stamp{{10, 0}, {-10, 0}, {0, 3}};
    EXPECT_EQ(pickNearest({}, 0, 0), -1);
    EXPECT_EQ(pickNearest(stamp, 0, 0), 2);
    EXPECT_EQ(pickNearest(stamp, 0, -20), 0); // 22.4 and 22.4 round alike
    EXPECT_EQ(pickNearest(stamp, -9, 0), 1);
    // Distance has no limit: even a point far from the whole stamp picks a star, here the one at
    // (10, 0).
    EXPECT_EQ(pickNearest(stamp, 5000, 5000), 0);
}

TEST(StampBox, DeleteMovesTheLastStarIntoThePickedSlot) {
    struct Case {
        const char* what;
        std::vector<TStampStar> before;
        std::int32_t picked;
        std::vector<TStampStar> after;
        std::int32_t pickedAfter;
    } const cases[] = {
        {"middle", {{1, 1}, {2, 2}, {3, 3}}, 1, {{1, 1}, {3, 3}}, 1},
        {"last", {{1, 1}, {2, 2}, {3, 3}}, 2, {{1, 1}, {2, 2}}, 1},
        {"only", {{1, 1}}, 0, {}, -1},
        {"none picked", {{1, 1}}, -1, {{1, 1}}, -1},
    };
    for (const Case& c : cases) {
        std::vector<TStampStar> stamp = c.before;
        std::int32_t picked = c.picked;
        // The index stays valid afterwards: deleting slot 2 of three leaves 1, and deleting the
        // only star leaves -1.
        deletePickedStar(stamp, picked);
        EXPECT_EQ(stamp, c.after) << c.what;
        EXPECT_EQ(picked, c.pickedAfter) << c.what;
    }
}

} // namespace
