/*
 * Holds the parsers of numbers, and the options and fields built on them, to one shared rule for
 * signs, blanks, ranges and overflow. A table of option kinds is crossed with a table of texts,
 * and each kind must accept exactly the values inside its own range. Refusals reach the tests in
 * two forms, an empty optional or an exception, and a small helper turns the second into the first
 * so that they can be compared. Further tests cover reals, values of several numbers and the
 * wording of the error messages.
 */
#include "util/Numbers.h"

#include "app/EditBatch.h"
#include "document/EditCommands.h"
#include "export/Map2PsCommand.h"
#include "generate/GenerateCommand.h"
#include "tools/ResizeCommand.h"

#include "util/NumberCases.h"

#include <gtest/gtest.h>

#include <functional>

using namespace starloom;
using namespace starloom::test;

namespace {

// One kind of option: the range it takes and how the program reads it.
struct Kind {
    const char* name;
    // Both bounds belong to the range. They decide what the test expects, so they have to match
    // the limits the option really applies.
    std::int64_t low, high;
    std::function<Parsed(const std::string&)> read;
};

// Turns a refusal into none. Only the two exceptions for bad values are caught; any other one
// passes through and fails the test.
template <class F> Parsed orNone(F f) {
    try {
        return f();
    } catch (const ConversionError&) {
        return std::nullopt;
    } catch (const EditUsageError&) {
        return std::nullopt;
    }
}

const std::vector<Kind>& kinds() {
    // Built at the first call, so the table does not depend on the order in which globals are set
    // up.
    static const std::vector<Kind> all = {
        {"parseDecimal", kMin64, kMax64, [](const std::string& t) { return parseDecimal(t); }},
        {"--generate --stars", 0, std::numeric_limits<std::int32_t>::max(),
         [](const std::string& t) {
             return orNone([&]() -> Parsed {
                 return parseGenerateOptions({"out.map", "ellipse", "3000x3000", t, {}, {}})
                     .request.count;
             });
         }},
        {"--generate --knots", 1, 4,
         [](const std::string& t) {
             return orNone([&]() -> Parsed {
                 return parseGenerateOptions({"out.map", "ellipse", "3000x3000", "10", t, {}})
                     .request.knots;
             });
         }},
        {"map2ps -g", 1, 30000,
         [](const std::string& t) {
             return orNone([&]() -> Parsed {
                 // The value is glued to the option letter: for " 5" the argument is "-g 5", with
                 // the blank inside it.
                 return parseMap2PsArguments({"-g" + t, "m"}).options.grid;
             });
         }},
        {"map2ps -a", 0, 6,
         [](const std::string& t) {
             return orNone([&]() -> Parsed {
                 return parseMap2PsArguments({"-a" + t, "m"}).options.paper;
             });
         }},
        // Seeds go on to 2^64 - 1 (below); this table's values stop at 2^63.
        {"--edit --seed", 0, kMax64,
         [](const std::string& t) {
             return orNone([&]() -> Parsed {
                 const std::uint64_t seed = *parseEditArguments({"a", "b", "--seed", t}).seed;
                 // The text 9223372036854775808 is a valid seed but none in the shared table.
                 // Without this line the cast would turn it into a negative number and the
                 // comparison would fail.
                 if (seed > static_cast<std::uint64_t>(kMax64))
                     return std::nullopt;
                 return static_cast<std::int64_t>(seed);
             });
         }},
        {"--delete IDS", 1, 0x7FFFFFFF,
         [](const std::string& t) {
             // Star ids count from 1 and the parsed result from 0, so "5" gives 4 and the 1 is
             // added back. The addition is done in 64 bits and cannot overflow at the top of the
             // range.
             return orNone([&]() -> Parsed { return parseStarIds(t).at(0) + std::int64_t{1}; });
         }},
        {"a coordinate field", 0, 30000,
         [](const std::string& t) -> Parsed {
             if (const auto v = planetCoordinate(t))
                 return *v;
             return std::nullopt;
         }},
    };
    return all;
}

} // namespace

TEST(Numbers, OneRuleForEveryKindOfOption) {
    for (const Kind& kind : kinds())
        for (const auto& c : kValues) {
            // The expected result comes from the table and the range alone. "5" is thus a value
            // for a grid of 1 to 30000 but none for knots of 1 to 4. Texts without a value are
            // sorted out first, before the optional is read.
            const bool inRange = c.value && *c.value >= kind.low && *c.value <= kind.high;
            EXPECT_EQ(kind.read(c.text), inRange ? c.value : std::nullopt)
                << kind.name << " \"" << c.text << "\"";
        }
}

TEST(Numbers, RangesAndSeeds) {
    // A range of a single number shows that both bounds are included.
    EXPECT_EQ(parseDecimal("+5", 5, 5), 5);
    EXPECT_EQ(parseDecimal("4", 5, 9), std::nullopt);
    EXPECT_EQ(parseDecimal("10", 5, 9), std::nullopt);
    EXPECT_EQ(parseUnsigned("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    // One more than the largest 64-bit value: it has to be refused, not wrapped to 0.
    EXPECT_EQ(parseUnsigned("18446744073709551616"), std::nullopt);
    EXPECT_EQ(parseUnsigned(" +7 "), 7u);
    // A minus sign is not wrong in itself: "-0" is zero, while "-1" is refused instead of wrapping
    // to a huge number.
    EXPECT_EQ(parseUnsigned("-0"), 0u);
    EXPECT_EQ(parseUnsigned("-1"), std::nullopt);
    EXPECT_EQ(parseEditArguments({"a", "b", "--seed", "18446744073709551615"}).seed,
              std::numeric_limits<std::uint64_t>::max());
}

TEST(Numbers, Reals) {
    // Digits may be missing on one side of the point but not on both. Exponents, "nan" and "inf"
    // are refused, although strtod would take them. The accepted values are exact in binary, so
    // they can be compared without a tolerance.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"7", 7.0},      {"+5.5", 5.5},     {" -0.25 ", -0.25}, {".5", 0.5},
        {"5.", 5.0},     {"", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt},
        {"1e3", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"+-1", std::nullopt},
        {"5 .5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseReal(c.text), c.value) << c.text;
    EXPECT_EQ(parseMap2PsArguments({"-p+5.5", "m"}).options.fontSize, 5.5);
}

// Values of several numbers: blanks around the whole, none between the parts.
TEST(Numbers, ValuesOfSeveralNumbers) {
    using V = std::vector<std::int64_t>;
    // Each separator character stands for one gap, in order, so ":," asks for exactly three
    // numbers: "1:+100,+100" fits, while "1:100" is too short and "1,100:100" has the gaps
    // swapped. The letter x matches in either case.
    const struct {
        const char* text;
        const char* separators;
        std::optional<V> values;
    } cases[] = {
        {"3000x2000", "x", V{3000, 2000}},
        {"3000X2000", "x", V{3000, 2000}},
        {" 3000x2000\n", "x", V{3000, 2000}},
        {"+3000x-2000", "x", V{3000, -2000}},
        {"3000 x 2000", "x", std::nullopt},
        {"3000 x2000", "x", std::nullopt},
        {"3000x 2000", "x", std::nullopt},
        {"3000x", "x", std::nullopt},
        {"x3000", "x", std::nullopt},
        {"3000x2000x1", "x", std::nullopt},
        {"-5,30000", ",", V{-5, 30000}},
        {"1:+100,+100", ":,", V{1, 100, 100}},
        {"1: 100,100", ":,", std::nullopt},
        {"1,100:100", ":,", std::nullopt},
        {"1:100", ":,", std::nullopt},
        {"", ",", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseIntegerTuple(c.text, c.separators), c.values) << c.text;
    // The bounds apply to each number, and one outside them refuses the whole value: 7 is beyond
    // 6, so "5,7" gives nothing.
    EXPECT_EQ(parseIntegerTuple("5,6", ",", 5, 6), (V{5, 6}));
    EXPECT_EQ(parseIntegerTuple("5,7", ",", 5, 6), std::nullopt);

    // Unlike a tuple, a list takes as many numbers as there are, but at least one, and no part may
    // be empty.
    EXPECT_EQ(parseIntegerList("3,5,9", ','), (V{3, 5, 9}));
    EXPECT_EQ(parseIntegerList(" 3,+5 ", ','), (V{3, 5}));
    for (const char* wrong : {"3, 5", "3,,5", "3,", ",3", ""})
        EXPECT_EQ(parseIntegerList(wrong, ','), std::nullopt) << wrong;

    // The options built on them follow the same rule.
    EXPECT_EQ(parseGenerateOptions({"o.map", "ellipse", " +3000x2000 ", "1", {}, {}}).request.width,
              3000);
    // Compares two parses with each other, so it shows that the plus sign changes nothing without
    // fixing what a factor of 50 becomes.
    EXPECT_EQ(parseResizeFactors("+50,50").first, parseResizeFactors("50,50").first);
    EXPECT_THROW(parseResizeFactors("50, 50"), ConversionError);
}

TEST(Numbers, OneMessageShape) {
    // The message names the option as typed, then the refused value in quotes with its signs and
    // blanks kept: "-g 0" yields the value " 0".
    const struct {
        std::function<void()> parse;
        const char* message;
    } cases[] = {
        {[] { parseGenerateOptions({"o.map", "ellipse", "3000x3000", "+5x", {}, {}}); },
         "--stars: \"+5x\" is not a number of stars"},
        {[] { parseMap2PsArguments({"-a7", "m"}); }, "-a7: \"7\" is not a paper of DIN A 0 to 6"},
        {[] { parseMap2PsArguments({"-g 0", "m"}); }, "-g 0: \" 0\" is not a grid of 1 to 30000 ly"},
        {[] { parseMap2PsArguments({"-pbig", "m"}); },
         "-pbig: \"big\" is not a font size of 1 to 100 pt"},
    };
    for (const auto& c : cases) {
        try {
            c.parse();
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // notA returns the exception without throwing it, so its text can be checked directly.
    EXPECT_EQ(std::string(notA("--zoom", "0", "a zoom of 1 to 1000").what()),
              "--zoom: \"0\" is not a zoom of 1 to 1000");
}
