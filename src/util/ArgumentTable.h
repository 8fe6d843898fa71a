// A command line read from a table: each mode and each of its options is a
// row, one parser reads them all and the help pages are written from the same
// rows, so that a new option is one row.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace starloom {

struct OptionRow {
    std::string name;      // without the leading "--"
    std::string valueName; // such as "N"; empty for a flag
    std::string help;
    // Given more than once it means something (an edit's steps); any other
    // option is refused the second time.
    bool repeatable = false;
    bool takesValue() const { return !valueName.empty(); }
};

struct ModeRow {
    std::string name;                   // its own option, such as "render"
    std::vector<std::string> arguments; // such as IN and OUT; the first may be the mode's value
    std::string usage;                  // such as "--render IN OUT"
    std::string help;                   // one line of the overview
    std::vector<OptionRow> options;     // the options it takes besides its own
    std::string noun = "option";        // what its options are called ("operation")
    std::string notes = {};             // what its help page adds after the options
};

// A command line that cannot be taken; the text says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GivenOption {
    const OptionRow* row;
    std::string value; // empty for a flag
};

// One mode's arguments and options, in the order given.
struct ParsedArguments {
    std::vector<std::string> arguments;
    std::vector<GivenOption> options;

    bool has(std::string_view name) const;
    // The value given last.
    std::optional<std::string> value(std::string_view name) const;
};

// "--name", "--name=value", "-h": the name, and the value written with it.
struct SpelledOption {
    std::string name;
    std::optional<std::string> value;
};
std::optional<SpelledOption> spelledOption(const std::string& arg);

bool isHelpOption(std::string_view arg);
bool isVersionOption(std::string_view arg);

const OptionRow* findOption(const std::vector<OptionRow>& options, std::string_view name);

// The arguments of `mode`; its own option may stand among them, its value
// then being the first argument. An option takes the argument after it as
// its value, whatever it is; after "--" everything is an argument. Throws
// UsageError for an option the mode lacks, one given twice that is not
// repeatable, or a value missing or too many.
// The number of arguments is for `checkArgumentCount`.
ParsedArguments parseModeArguments(const ModeRow& mode, const std::vector<std::string>& args);
void checkArgumentCount(const ModeRow& mode, const ParsedArguments& parsed);

// The --seed of the modes with random steps, and its value.
OptionRow seedOption(std::string help);
std::uint64_t seedValue(const std::string& text);

// The mode's help page: usage, its options with their help, its notes.
std::string modeHelp(const ModeRow& mode, std::string_view program);

} // namespace starloom
