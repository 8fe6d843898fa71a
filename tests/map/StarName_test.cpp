#include "map/StarName.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace starloom;

TEST(StarName, HoldsShortAndLongNames) {
    const std::string lengths[] = {"",
                                   "Vega",
                                   std::string(40, 'x'),
                                   std::string(41, 'y'),
                                   std::string(300, 'z'),
                                   std::string("a\0b", 3)};
    for (const std::string& text : lengths) {
        StarName name(text);
        EXPECT_EQ(name.str(), text) << text.size();
        EXPECT_EQ(name.size(), text.size());
        StarName copy = name;
        StarName moved = std::move(copy);
        EXPECT_EQ(moved, name) << text.size();
        // Every way between short and long in both directions.
        for (const std::string& other : lengths) {
            StarName target(other);
            target = name;
            EXPECT_EQ(target.view(), text) << other.size() << " <- " << text.size();
            target = std::string_view(other);
            EXPECT_EQ(target.view(), other);
            target = std::move(moved);
            EXPECT_EQ(target.view(), text);
            moved = target;
        }
    }
}

TEST(StarName, ComparesWithEveryKindOfText) {
    const StarName name("Sol");
    EXPECT_TRUE(name == "Sol");
    EXPECT_TRUE(name == std::string("Sol"));
    EXPECT_TRUE(name == std::string_view("Sol"));
    EXPECT_FALSE(name == "Sol ");
    EXPECT_EQ("1 | " + name, "1 | Sol");
    std::vector<StarName> names(100, StarName(std::string(50, 'n')));
    names.resize(1000); // moves the long names along
    EXPECT_EQ(names[99].size(), 50u);
}

// A long name lives in a store for the whole run, so a copy stays whole
// after its source and the text it came from are gone or changed, and one
// text is kept once however many names hold it.
TEST(StarName, LongNamesOutliveTheirSource) {
    const std::string first(60, 'q');
    std::vector<StarName> copies;
    {
        std::string text = first;
        StarName original(text);
        copies.assign(3, original);
        text.assign(70, 'r');
        original = text;
        original = "short";
    }
    for (const StarName& copy : copies)
        EXPECT_EQ(copy.view(), first);
    EXPECT_EQ(StarName(first).view().data(), copies[0].view().data());
    EXPECT_EQ(StarName(std::string(70, 'r')).view(), std::string(70, 'r'));
}
