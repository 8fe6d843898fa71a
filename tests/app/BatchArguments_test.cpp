/*
 * Runs batchArgumentError over one table of argument lists and compares the answer with what each
 * row expects: nothing for a list that is accepted, or a line that holds a given piece of text.
 * The rows go from the editor's own command line through clashes between modes to argument counts
 * and repeated options. The test makes none of the files that the rows name and runs no mode.
 */
#include "app/BatchArguments.h"

#include <gtest/gtest.h>

using namespace starloom;

TEST(BatchArguments, EachModeTakesItsOwnOptionsAndArguments) {
    // A row cannot ask for a refusal whatever its wording, since an empty error stands for
    // acceptance. The text need only be the part that matters: the --ids row gives just "not of
    // --generate" and leaves open which modes own --ids.
    struct Case {
        std::vector<std::string> args;
        std::string error; // a part of the line, empty when accepted
    } cases[] = {
        // The editor: a FILE at most, no batch options.
        {{}, ""},
        {{"u.map"}, ""},
        {{"--", "-odd.map"}, ""},
        {{"--", "--zoom"}, ""},
        {{"--zoom", "5", "u.txt"}, "--zoom is an option of --render, which is not given"},
        {{"--size", "10x10"}, "--render or --generate"},
        {{"--help"}, ""},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--stat", "g1.map"}, "unknown option --stat"},
        {{"-x=1", "u.map"}, "unknown option -x"},
        {{"-platform", "offscreen", "u.map"}, ""},
        // Two modes at once.
        {{"--info", "a.map", "--stats", "a.map"}, "two batch modes at once: --info and --stats"},
        // Options of another mode.
        {{"--info", "a.map", "--zoom", "5"}, "--zoom is an option of --render, not of --info"},
        {{"--generate", "o.map", "--ids", "1"}, "not of --generate"},
        // Arguments, counted with the mode's own options and their values.
        {{"--render", "in.map", "out.png", "--zoom", "5", "--names"}, ""},
        {{"--render=in.map", "out.png", "--size=20x20"}, ""},
        {{"--render", "in.map", "out.png", "extra"}, "unexpected argument \"extra\""},
        {{"--render", "in.map"}, "--render needs more arguments"},
        {{"--info", "a.map", "b.map"}, "unexpected argument \"b.map\""},
        {{"--convert", "a.map", "b.txt"}, ""},
        {{"--convert", "a.map", "--", "-b.txt"}, ""},
        {{"--generate", "o.map", "--stars", "10", "--names", "n.sl", "--seed", "1"}, ""},
        {{"--generate", "o.map", "stray"}, "unexpected argument \"stray\""},
        {{"--edit", "in.map", "out.map", "--mirror", "x", "--reroll-temps"}, ""},
        {{"--edit", "in.map", "out.map", "--zoom", "2"}, "not of --edit"},
        {{"--copy-stamp", "in.map", "o.sls", "--ids", "1,2"}, ""},
        {{"--stamp-info", "a.sls", "b.sls"}, "unexpected argument"},
        // Help is the mode's own business.
        {{"--render", "--help"}, ""},
        // An option twice is refused by its name, but for an edit's steps.
        {{"--generate", "o.map", "--stars", "500", "--stars", "600"},
         "--stars is given more than once"},
        {{"--generate", "o.map", "--shape", "spiral", "--shape=ring"},
         "--shape is given more than once"},
        {{"--render", "in.map", "out.png", "--names", "--names"}, "--names is given more than once"},
        {{"--edit", "in.map", "out.map", "--seed", "1", "--seed", "2"},
         "--seed is given more than once"},
        {{"--edit", "in.map", "out.map", "--mirror", "x", "--mirror", "y", "--reroll-temps",
          "--reroll-temps"},
         ""},
    };
    for (const Case& c : cases) {
        std::string line;
        // The words joined by blanks only label a failure; the function under test gets the list
        // itself, so an argument that holds a blank would stay one word.
        for (const auto& a : c.args)
            line += a + " ";
        const auto error = batchArgumentError(c.args);
        if (c.error.empty()) {
            EXPECT_FALSE(error) << line << ": " << error.value_or("");
        } else {
            // Stops the test when the list was accepted, because the next check reads through the
            // optional. The rows after it are then not run.
            ASSERT_TRUE(error) << line;
            EXPECT_NE(error->find(c.error), std::string::npos) << line << ": " << *error;
        }
    }
}
