// The batch modes and the options each one takes, in one table: a command
// line that mixes them, or gives a mode's options without the mode, is
// refused before anything starts. A new mode adds its row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starloom {

struct BatchOption {
    std::string name; // without the leading "--"
    bool takesValue = false;
};

struct BatchMode {
    std::string name;                 // its own option, such as "render"; it takes a value
    std::vector<BatchOption> options; // the options it takes besides its own
    int positionals = 0;              // arguments besides the options and their values
    std::string usage;                // such as "--render IN OUT"
};

const std::vector<BatchMode>& batchModes();

// What is wrong with the command line (without the program's name), or none.
// Without a batch mode the editor starts: then no batch option may be given.
std::optional<std::string> batchArgumentError(const std::vector<std::string>& args);

} // namespace starloom
