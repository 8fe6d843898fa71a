/*
 * Checks how command lines are read into a mode, arguments and options, and what is built on the
 * result. Lists of words go through readCommandLine, and what it returns, or the UsageError it
 * throws, is compared with the expected outcome. The help pages are then held against the rows of
 * batchModes and editOperations, so that a row without its help is noticed. The last test follows
 * one line further, through generateArguments to parseGenerateOptions.
 */
#include "app/BatchArguments.h"

#include "app/EditBatch.h"
#include "generate/GenerateCommand.h"

#include <gtest/gtest.h>

using namespace starloom;

namespace {

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words)
        line += w + " ";
    return line;
}

} // namespace

TEST(CommandLineFront, ModesOptionsAndArgumentsFromTheTable) {
    using Options = std::vector<std::pair<std::string, std::string>>;
    // Options are expected under their names without dashes, and a flag such as --names with an
    // empty value. A value may be the next word or follow "=": "--zoom +5" gives zoom and +5,
    // "--size=20x20" gives size and 20x20.
    const struct {
        std::vector<std::string> args;
        const char* mode; // "" for the editor
        std::vector<std::string> arguments;
        Options options;
    } cases[] = {
        {{}, "", {}, {}},
        {{"u.map"}, "", {"u.map"}, {}},
        {{"-platform", "offscreen", "--", "-odd.map"}, "", {"offscreen", "-odd.map"}, {}},
        {{"--render", "in.map", "out.png", "--zoom", "+5", "--names", "--view", "-5,7"},
         "render",
         {"in.map", "out.png"},
         {{"zoom", "+5"}, {"names", ""}, {"view", "-5,7"}}},
        {{"--render=in.map", "out.png", "--size=20x20"},
         "render",
         {"in.map", "out.png"},
         {{"size", "20x20"}}},
        {{"--convert", "a.map", "--", "-b.txt"}, "convert", {"a.map", "-b.txt"}, {}},
        {{"--generate", "o.map", "--stars", "10", "--seed", "1"},
         "generate",
         {"o.map"},
         {{"stars", "10"}, {"seed", "1"}}},
        // Options keep their order; an option's value may start with "-".
        {{"--edit", "in.map", "out.map", "--move", "1:5,5", "--mirror", "x", "--move", "-1"},
         "edit",
         {"in.map", "out.map"},
         {{"move", "1:5,5"}, {"mirror", "x"}, {"move", "-1"}}},
        // A mode's name that the mode given takes as an option is that option.
        {{"--render", "in.map", "out.png", "--starts", "s.csv"},
         "render",
         {"in.map", "out.png"},
         {{"starts", "s.csv"}}},
        {{"--starts", "in.map", "--players", "4", "--seed", "1"},
         "starts",
         {"in.map"},
         {{"players", "4"}, {"seed", "1"}}},
        {{"--copy-stamp", "in.map", "o.sls", "--ids", "1,2"},
         "copy-stamp",
         {"in.map", "o.sls"},
         {{"ids", "1,2"}}},
    };
    for (const auto& c : cases) {
        const CommandLine line = readCommandLine(c.args);
        EXPECT_EQ(line.mode ? line.mode->name : "", c.mode) << joined(c.args);
        EXPECT_FALSE(line.help || line.version) << joined(c.args);
        EXPECT_EQ(line.parsed.arguments, c.arguments) << joined(c.args);
        // Flattened to pairs of name and value so that one comparison covers the number of
        // options, their order and repeats, as in the row that gives --move twice.
        Options options;
        for (const GivenOption& o : line.parsed.options)
            options.push_back({o.row->name, o.value});
        EXPECT_EQ(options, c.options) << joined(c.args);
    }
}

TEST(CommandLineFront, WhatItRefuses) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--render", "in.map", "out.png", "--zoom"}, "--zoom needs a value"},
        {{"--render", "in.map", "out.png", "--names=yes"}, "--names takes no value"},
        {{"--render", "in.map", "out.png", "--bogus"}, "--render: unknown option --bogus"},
        {{"--render", "in.map", "out.png", "-x=1"}, "--render: unknown option -x"},
        {{"--edit", "in.map", "out.map", "--bogus"}, "--edit: unknown operation --bogus"},
        {{"--info"}, "--info needs more arguments (usage: --info FILE)"},
        {{"--stats", "a", "b"},
         "--stats: unexpected argument \"b\" (usage: --stats FILE [--range R])"},
        {{"--info", "a", "--render", "b", "c"}, "two batch modes at once: --info and --render"},
        {{"--seed", "5"}, "--seed is an option of --generate or --edit or --starts, which is not given"},
    };
    for (const auto& c : cases) {
        try {
            // The result is dropped because the call has to throw; coming back is the failure.
            // ADD_FAILURE lets the remaining rows run.
            readCommandLine(c.args);
            ADD_FAILURE() << joined(c.args);
        } catch (const UsageError& e) {
            // The whole text must match, usage in brackets included, so rewording a message or a
            // usage line means changing its row here.
            EXPECT_EQ(std::string(e.what()), c.says) << joined(c.args);
        }
    }
}

TEST(CommandLineFront, HelpAndVersionWhereverTheyStand) {
    // Asking for help lifts the demand for arguments: "--render --help" names no file and is still
    // read without an error. After "--" the word "--help" is a plain argument, so the last row
    // sets neither flag.
    const struct {
        std::vector<std::string> args;
        bool help, version;
        const char* mode;
    } cases[] = {
        {{"--help"}, true, false, ""},
        {{"-h"}, true, false, ""},
        {{"--version"}, false, true, ""},
        {{"-v"}, false, true, ""},
        {{"--render", "--help"}, true, false, "render"},
        {{"--edit", "in", "out", "--mirror", "x", "-h"}, true, false, "edit"},
        {{"--generate", "o.map", "--help-all"}, true, false, "generate"},
        {{"--", "--help"}, false, false, ""},
    };
    for (const auto& c : cases) {
        const CommandLine line = readCommandLine(c.args);
        EXPECT_EQ(line.help, c.help) << joined(c.args);
        EXPECT_EQ(line.version, c.version) << joined(c.args);
        EXPECT_EQ(line.mode ? line.mode->name : "", c.mode) << joined(c.args);
    }
}

// The help pages are written from the rows: every mode and option is in them.
TEST(CommandLineFront, HelpListsEveryRow) {
    const std::string overview = overviewHelp();
    for (const ModeRow* mode : batchModes()) {
        EXPECT_NE(overview.find(mode->usage), std::string::npos) << mode->name;
        CommandLine line;
        line.mode = mode;
        const std::string page = helpOf(line);
        // Searching backwards from position 0 can match only at 0, so this asks whether the page
        // starts with the usage.
        EXPECT_EQ(page.rfind("Usage: starloom " + mode->usage, 0), 0u) << page;
        for (const OptionRow& option : mode->options) {
            // A flag is spelled alone, while an option that takes a value is followed by the
            // value's name, as "--range R" is in the usage of --stats.
            const std::string spelled =
                "--" + option.name + (option.takesValue() ? " " + option.valueName : "");
            // The line break after the spelling makes the match end there, so an option does not
            // count as listed because a longer one begins with its name.
            EXPECT_NE(page.find(spelled + "\n      " + option.help), std::string::npos)
                << mode->name << " " << spelled;
        }
    }
    // Every --edit operation is a row of its own.
    for (const EditOperation& op : editOperations())
        EXPECT_TRUE(findOption(editMode().options, op.option.substr(2))) << op.option;
}

TEST(CommandLineFront, GenerateArgumentsFromTheRows) {
    const CommandLine line =
        readCommandLine({"--generate", "o.map", "--shape", "ellipse", "--size", "10x20", "--stars",
                         "5", "--knots", "2", "--names", "n.sl"});
    // The values stay text at this step; parseGenerateOptions turns them into numbers. From
    // "10x20" the part after the x becomes the height, 20.
    const GenerateArguments args = generateArguments(line.parsed);
    EXPECT_EQ(args.out, "o.map");
    EXPECT_EQ(args.shape, "ellipse");
    EXPECT_EQ(args.size, "10x20");
    EXPECT_EQ(args.stars, "5");
    EXPECT_EQ(args.knots, "2");
    EXPECT_EQ(args.names, "n.sl");
    EXPECT_EQ(parseGenerateOptions(args).request.height, 20);
}
