/*
 * Reads a mode's command line words against its table of options and writes the help text from the
 * same table. parseModeArguments splits each word with spelledOption, looks it up with findOption
 * and collects options and plain arguments; checkArgumentCount is a separate step on its result.
 * The parsed options point at rows of the mode, so the ModeRow must outlive them. Wrong usage is
 * reported by throwing UsageError.
 */
#include "util/ArgumentTable.h"

#include "util/Numbers.h"

#include <algorithm>

namespace starloom {

bool ParsedArguments::has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(),
                       [&](const GivenOption& o) { return o.row->name == name; });
}

// Searches from the back, so the last one given wins for a repeatable option; earlier ones are
// found only in `options`.
std::optional<std::string> ParsedArguments::value(std::string_view name) const {
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->row->name == name)
            return it->value;
    return std::nullopt;
}

// One dash or two mean the same, and only the first '=' splits: "--a=b=c" gives name "a" and value
// "b=c". A lone "-" is a plain argument, but "-5" counts as an option named "5".
std::optional<SpelledOption> spelledOption(const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '-' || arg == "--")
        return std::nullopt;
    const std::string body = arg.substr(arg[1] == '-' ? 2 : 1);
    const auto eq = body.find('=');
    if (eq == std::string::npos)
        return SpelledOption{body, std::nullopt};
    // "--seed=" yields an empty value, which differs from no value at all: the parser then does
    // not take the next word.
    return SpelledOption{body.substr(0, eq), body.substr(eq + 1)};
}

// parseModeArguments has no case for these words and rejects them unless the table lists them, so
// they have to be tested for beforehand.
bool isHelpOption(std::string_view arg) {
    return arg == "--help" || arg == "-h" || arg == "--help-all";
}

bool isVersionOption(std::string_view arg) {
    return arg == "--version" || arg == "-v";
}

const OptionRow* findOption(const std::vector<OptionRow>& options, std::string_view name) {
    const auto it = std::find_if(options.begin(), options.end(),
                                 [&](const OptionRow& o) { return o.name == name; });
    return it == options.end() ? nullptr : &*it;
}

ParsedArguments parseModeArguments(const ModeRow& mode, const std::vector<std::string>& args) {
    ParsedArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // Everything after "--" is taken as it stands, even words with a dash.
            parsed.arguments.insert(parsed.arguments.end(), args.begin() + i + 1, args.end());
            break;
        }
        const auto spelled = spelledOption(arg);
        if (!spelled) {
            parsed.arguments.push_back(arg);
            continue;
        }
        // The mode's own option may stand among its words, and "--mode=file" supplies "file" as an
        // argument. Tested before the table, so a row of the same name would not be reached.
        if (spelled->name == mode.name) {
            if (spelled->value)
                parsed.arguments.push_back(*spelled->value);
            continue;
        }
        const OptionRow* row = findOption(mode.options, spelled->name);
        if (!row)
            throw UsageError("--" + mode.name + ": unknown " + mode.noun + " " +
                             arg.substr(0, arg.find('=')));
        // The option as the user typed it, dashes included, for the messages below.
        const std::string shown = arg.substr(0, arg.find('='));
        if (!row->repeatable && parsed.has(row->name))
            throw UsageError(shown + " is given more than once");
        if (!row->takesValue()) {
            if (spelled->value)
                throw UsageError(shown + " takes no value");
            parsed.options.push_back({row, {}});
        } else if (spelled->value) {
            parsed.options.push_back({row, *spelled->value});
        } else {
            if (i + 1 >= args.size())
                throw UsageError(shown + " needs a value");
            // Takes the next word whatever it looks like, so "--seed -3" gives the value "-3"; the
            // increment keeps it from being read again as an option.
            parsed.options.push_back({row, args[++i]});
        }
    }
    return parsed;
}

void checkArgumentCount(const ModeRow& mode, const ParsedArguments& parsed) {
    // Names the first surplus word: with one argument allowed and "a b" given, that is "b".
    if (parsed.arguments.size() > mode.arguments.size())
        throw UsageError("--" + mode.name + ": unexpected argument \"" +
                         parsed.arguments[mode.arguments.size()] + "\" (usage: " + mode.usage +
                         ")");
    if (parsed.arguments.size() < mode.arguments.size())
        throw UsageError("--" + mode.name + " needs more arguments (usage: " + mode.usage + ")");
}

OptionRow seedOption(std::string help) {
    return {"seed", "N", std::move(help)};
}

std::uint64_t seedValue(const std::string& text) {
    const auto seed = parseUnsigned(text);
    if (!seed)
        throw UsageError("--seed: \"" + text + "\" is not a number");
    return *seed;
}

std::string modeHelp(const ModeRow& mode, std::string_view program) {
    std::string text = "Usage: " + std::string(program) + " " + mode.usage;
    // A usage text with a '[' is taken to show its options already; otherwise a noun "option" adds
    // " [options]".
    if (!mode.options.empty() && mode.usage.find('[') == std::string::npos)
        text += " [" + mode.noun + "s]";
    text += "\n" + mode.help + "\n";
    if (!mode.options.empty()) {
        std::string title = mode.noun + "s:";
        // Plain ASCII arithmetic ('o' becomes 'O'), so the noun must begin with a lowercase letter
        // a to z.
        title[0] = static_cast<char>(title[0] - 'a' + 'A');
        text += "\n" + title + "\n";
        for (const OptionRow& o : mode.options)
            text += "  --" + o.name + (o.takesValue() ? " " + o.valueName : std::string()) +
                    "\n      " + o.help + "\n";
    }
    text += "  -h, --help\n      This text.\n";
    if (!mode.notes.empty())
        text += "\n" + mode.notes + "\n";
    return text;
}

} // namespace starloom
