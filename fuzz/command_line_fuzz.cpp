// The whole command line as the table reads it: what it takes is a mode whose
// arguments and options are its own, and each mode's reader then takes or
// refuses the values with one of our errors. Numbers read back as written.
#include "FuzzSupport.h"
#include "app/BatchArguments.h"
#include "app/EditBatch.h"
#include "chart/RenderArguments.h"
#include "generate/GenerateCommand.h"
#include "util/Numbers.h"

#include <algorithm>

using namespace starloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> words = fuzz::wordsOf(fuzz::bytesOf(data, size));
    for (const std::string& word : words)
        if (const auto value = parseDecimal(word))
            fuzz::check(parseDecimal(std::to_string(*value)) == value, "a number read back wrong");
    fuzz::refusalsExpected([&] {
        const CommandLine line = readCommandLine(words);
        fuzz::check(!helpOf(line).empty(), "no help page");
        if (!line.mode || line.help || line.version)
            return;
        const ModeRow& mode = *line.mode;
        fuzz::check(line.parsed.arguments.size() == mode.arguments.size(),
                    "a mode took another number of arguments than its row names");
        for (const GivenOption& given : line.parsed.options)
            fuzz::check(std::any_of(mode.options.begin(), mode.options.end(),
                                    [&](const OptionRow& row) { return &row == given.row; }),
                        "an option that is not the mode's own");
        if (mode.name == "render")
            renderRequestOf(line.parsed);
        else if (mode.name == "generate")
            parseGenerateOptions(generateArguments(line.parsed));
        else if (mode.name == "edit")
            editRequestOf(line.parsed);
    });
    return 0;
}
