// The integer rule where the options and fields are read with Qt.
#include "chart/RenderCommand.h"
#include "generate/uNewDialog.h"
#include "util/Errors.h"

#include "util/NumberCases.h"

#include <QCommandLineParser>

#include <gtest/gtest.h>

#include <functional>

using namespace starloom;
using namespace starloom::test;

namespace {

// Runs the options through the same two steps for every test: Qt splits the arguments, then
// renderRequest reads the values. The parser is new each time, so no option carries over from an
// earlier call.
RenderRequest render(const QStringList& options) {
    QCommandLineParser parser;
    addRenderOptions(parser);
    // parse only reports an error, where process would end the program. The error is thrown as a
    // ConversionError so that orNone treats it like a refused value. The first entry of the list
    // is taken as the program name.
    if (!parser.parse(QStringList{"starloom", "--render", "in.map", "out.png"} + options))
        throw ConversionError(parser.errorText().toStdString());
    return renderRequest(parser);
}

template <class F> Parsed orNone(F f) {
    try {
        return f();
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

} // namespace

TEST(NumbersWithQt, OneRuleForOptionsAndTextFields) {
    const struct {
        const char* name;
        // The grid has the same number for both bounds, and 250 is not among the shared texts, so
        // for that row every text must be refused.
        std::int64_t low, high;
        std::function<Parsed(const QString&)> read;
    } kinds[] = {
        {"--render --zoom", 1, 1000,
         [](const QString& t) { return orNone([&]() -> Parsed { return render({"--zoom", t}).zoom; }); }},
        {"--render --grid", 250, 250,
         [](const QString& t) {
             return orNone([&]() -> Parsed { return render({"--grid", t}).options.gridSize; });
         }},
        {"a text field", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
         [](const QString& t) -> Parsed {
             if (const auto v = parseInteger(t))
                 return *v;
             return std::nullopt;
         }},
    };
    for (const auto& kind : kinds)
        for (const auto& c : kValues) {
            const bool inRange = c.value && *c.value >= kind.low && *c.value <= kind.high;
            // Decoded as UTF-8, the bytes of the Arabic-Indic five become one digit character,
            // which must still be refused although Unicode calls it a digit.
            EXPECT_EQ(kind.read(QString::fromUtf8(c.text)), inRange ? c.value : std::nullopt)
                << kind.name << " \"" << c.text << "\"";
        }
    // Values of two numbers: blanks around the whole only.
    EXPECT_EQ(render({"--size", " +400x300 "}).width, 400);
    // The value is an argument of its own, and its leading minus must not make it look like an
    // option.
    EXPECT_EQ(render({"--view", "-5,+7"}).view, std::make_pair(-5, 7));
    EXPECT_THROW(render({"--size", "400 x 300"}), ConversionError);
    EXPECT_THROW(render({"--view", "5, 7"}), ConversionError);
}
