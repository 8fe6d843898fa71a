// The reach view laid out from the cells the view meets, of overlapping
// links and marks only the last drawn, against looking at every link and
// mark and drawing them all: the same pixels.
#include "chart/ReachOverlay.h"
#include "chart/ReachPainter.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace starloom;

namespace {

// Clusters around the spots a view is put on, stars all over the plane, a
// tenth on an earlier star's place and some at exactly the range of one.
std::vector<TStars> crowdedStars(unsigned seed, const std::vector<std::pair<int, int>>& spots,
                                 std::int32_t range) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> anywhere(0, 65535);
    std::uniform_int_distribution<int> near(-300, 300);
    const auto at = [](int v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 65535)); };
    std::vector<TStars> stars;
    for (int i = 0; i < 3000; ++i) {
        TStars s;
        if (i % 10 == 9) {
            s = stars[random() % stars.size()];
        } else if (i % 10 == 8) {
            s = stars[random() % stars.size()];
            s.x = at(s.x + range);
        } else if (i % 4 == 0) {
            s.x = at(anywhere(random));
            s.y = at(anywhere(random));
        } else {
            const auto& spot = spots[random() % spots.size()];
            s.x = at(spot.first + near(random));
            s.y = at(spot.second + near(random));
        }
        stars.push_back(s);
    }
    return stars;
}

QImage painted(const ReachLayout& layout, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    paintReach(image, layout);
    return image;
}

} // namespace

TEST(ReachOverlayPixels, TheCellsInViewGiveThePixelsOfEveryLinkAndMark) {
    const std::vector<std::pair<int, int>> spots = {
        {0, 0}, {65535, 65535}, {0, 65535}, {32768, 32768}, {1000, 40000}};
    for (const std::int32_t range : {0, 3, 50, 400, 3000, 60000}) {
        const std::vector<TStars> stars = crowdedStars(static_cast<unsigned>(range) + 1, spots, range);
        ReachOverlay overlay;
        overlay.setRange(range);
        overlay.countNow(stars);
        for (const std::int32_t zoom : {1, 3, 50, 1000})
            for (const auto& [x, y] : spots) {
                const std::string what = std::to_string(range) + " ly, zoom " +
                                         std::to_string(zoom) + " at " + std::to_string(x) + "," +
                                         std::to_string(y);
                const int width = zoom == 3 ? 301 : 815;
                const Viewport view{width, 650, x, y, zoom, 65535};
                ReachLayout every, culled;
                overlay.layOutEvery(every, view);
                overlay.layOut(culled, view);
                ASSERT_EQ(painted(culled, width, 650), painted(every, width, 650)) << what;
                EXPECT_EQ(culled.spanningOnly, every.spanningOnly) << what;
                EXPECT_LE(culled.links.size(), every.links.size()) << what;
                EXPECT_LE(culled.marks.size(), every.marks.size()) << what;
            }
    }
}
