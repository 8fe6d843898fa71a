#include "app/BatchArguments.h"

#include "app/EditBatch.h"
#include "chart/RenderArguments.h"
#include "generate/GenerateCommand.h"

#include <algorithm>

namespace starloom {

namespace {

// These names belong to no mode's table. Both checking functions skip them, so they are accepted
// with or without a mode.
bool isCommon(std::string_view name) {
    return name == "help" || name == "help-all" || name == "version" || name == "h" || name == "v";
}

// The options that every Qt program with windows takes for itself.
bool isQtOption(std::string_view name) {
    for (const char* qt :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "style", "stylesheet",
          "session", "reverse", "qwindowgeometry", "qwindowicon", "qwindowtitle", "display",
          "geometry", "widgetcount", "nograb", "dograb", "sync", "qmljsdebugger"})
        if (name == qt)
            return true;
    return false;
}

const ModeRow* modeNamed(std::string_view name) {
    for (const ModeRow* mode : batchModes())
        if (mode->name == name)
            return mode;
    return nullptr;
}

// The modes whose own options include `name`, as "--render or --generate".
std::string ownersOf(std::string_view name) {
    // An empty result means that no mode takes the option, and both callers test for that before
    // they build their message.
    std::string owners;
    for (const ModeRow* mode : batchModes())
        if (findOption(mode->options, name))
            owners += (owners.empty() ? "--" : " or --") + mode->name;
    return owners;
}

// The modes given; everything after "--" is an argument.
std::vector<const ModeRow*> modesGiven(const std::vector<std::string>& args) {
    std::vector<const ModeRow*> modes;
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (const auto spelled = spelledOption(arg))
            if (const ModeRow* mode = modeNamed(spelled->name))
                if (std::find(modes.begin(), modes.end(), mode) == modes.end())
                    modes.push_back(mode);
    }
    // A mode's name that another mode given takes as an option is that
    // option ("--render IN OUT --starts FILE.csv").
    std::erase_if(modes, [&](const ModeRow* mode) {
        return std::any_of(modes.begin(), modes.end(), [&](const ModeRow* other) {
            return other != mode && findOption(other->options, mode->name);
        });
    });
    return modes;
}

bool asksForHelp(const std::vector<std::string>& args) {
    // The search ends at "--", so a file named "--help" can still be given after it.
    const auto end = std::find(args.begin(), args.end(), "--");
    return std::any_of(args.begin(), end, [](const std::string& a) { return isHelpOption(a); });
}

// The editor takes a FILE at most; a batch mode's option means a mistyped or
// forgotten mode, not a map to open.
void checkEditorArguments(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        const auto spelled = spelledOption(arg);
        if (!spelled || isCommon(spelled->name))
            continue;
        // The owners are looked up before the Qt names, so an option that a mode takes gets the
        // message naming that mode. An unknown "--foo=3" is reported as "--foo"; without "=" the
        // whole word is shown.
        const std::string owners = ownersOf(spelled->name);
        if (!owners.empty())
            throw UsageError("--" + spelled->name + " is an option of " + owners +
                             ", which is not given");
        // Caught here, where no display is needed yet.
        if (!isQtOption(spelled->name))
            throw UsageError("unknown option " + arg.substr(0, arg.find('=')) +
                             " (\"starloom --help\" lists the options)");
    }
}

// Another mode's option is named as such; the rest is the mode's parser's.
void checkModeArguments(const ModeRow& mode, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--")
            break;
        const auto spelled = spelledOption(args[i]);
        if (!spelled || spelled->name == mode.name || isCommon(spelled->name))
            continue;
        if (const OptionRow* own = findOption(mode.options, spelled->name)) {
            // A value in the next word, as in "--range 5", is stepped over so that it is not
            // itself checked as an option. "--range=5" carries its value along and skips nothing.
            if (own->takesValue() && !spelled->value)
                ++i;
            continue;
        }
        const std::string owners = ownersOf(spelled->name);
        if (!owners.empty())
            throw UsageError("--" + spelled->name + " is an option of " + owners + ", not of --" +
                             mode.name);
    }
}

// Help texts start at column 28. "-h, --help" with its indent takes 12 characters and gets 16
// spaces. The usage of --copy-stamp takes 35, so its help goes on a new line, indented by 28; a
// line of exactly 28 wraps too.
std::string optionLine(const std::string& spelled, const std::string& help) {
    std::string line = "  " + spelled;
    line += line.size() < 28 ? std::string(28 - line.size(), ' ') : "\n" + std::string(28, ' ');
    return line + help + "\n";
}

} // namespace

const std::vector<const ModeRow*>& batchModes() {
    static const ModeRow info{"info",
                              {"FILE"},
                              "--info FILE",
                              "Print the map's header, star count and extent as JSON.",
                              {}};
    static const ModeRow convert{
        "convert",
        {"IN", "OUT"},
        "--convert IN OUT",
        "Read IN, write OUT. OUT is binary when its name ends in \".map\", else text; IN is "
        "read as what its bytes are, a binary map whatever its name.",
        {}};
    static const ModeRow stats{
        "stats",
        {"FILE"},
        "--stats FILE [--range R]",
        "Print the statistics dialog's figures of the map as JSON.",
        {{"range", "R",
          "Also how far a ship of R ly gets: \"reach\" with the groups of linked stars, the "
          "largest, isolated stars and dead ends."}}};
    static const ModeRow check{
        "check",
        {"FILE"},
        "--check FILE [--range R] [--min-distance D]",
        "Print what players would trip on in the map as JSON; exit status 3 when anything was "
        "found.",
        {{"range", "R",
          "Also stars that a ship of R ly cannot reach from the largest group of linked stars."},
         {"min-distance", "D", "Also stars closer together than D ly (default 0: off)."}},
        "option",
        "Findings: same-position, too-close, same-name (letter case ignored), empty-name, "
        "blank-name, unshown-name (beyond Windows-1252), off-plane (beyond 30000 ly), bad-type "
        "(outside 1..21), unreached (isolated, or a group of fewer than 5 % of the stars), "
        "empty-header, long-header (beyond the binary map's 77 characters). Exit status 0: "
        "nothing found, 3: findings, 1: the map could not be read."};
    static const ModeRow starts{
        "starts",
        {"FILE"},
        "--starts FILE --players N [--range R] [--apart D] [--seed N] [--homes IDS] [--csv]",
        "Choose fair home stars for N players and print each one's figures as JSON.",
        {{"players", "N", "The number of players, 2 to 30."},
         {"range", "R", "A ship's reach per turn in ly (default 100); every home lies in the "
                        "largest group of stars ships of R ly can reach."},
         {"apart", "D", "The least distance in ly between two homes (default: as far as the map "
                        "allows)."},
         seedOption("Choose the same homes again: the \"seed\" the output gave."),
         {"homes", "IDS", "Only measure these homes: star IDs, 1-based and comma-separated, one "
                          "per player."},
         {"csv", "", "Print the table as CSV instead, the list that --render --starts reads."}}};
    static const ModeRow stampInfo{"stamp-info",
                                   {"FILE.sls"},
                                   "--stamp-info FILE.sls",
                                   "Print a stamp file's size and stars as JSON.",
                                   {}};
    static const ModeRow copyStamp{
        "copy-stamp",
        {"IN", "OUT.sls"},
        "--copy-stamp IN OUT.sls --ids IDS",
        "Turn the stars of map IN given by --ids into the stamp file OUT.sls, as \"copy "
        "selection\" does.",
        {{"ids", "IDS", "Star IDs, 1-based and comma-separated, in the stamp's order."}}};
    static const std::vector<const ModeRow*> modes = {&info,           &convert,    &renderMode(),
                                                      &generateMode(), &editMode(), &stats,
                                                      &check,          &starts,     &stampInfo,
                                                      &copyStamp};
    return modes;
}

CommandLine readCommandLine(const std::vector<std::string>& args) {
    const std::vector<const ModeRow*> modes = modesGiven(args);
    if (modes.size() > 1)
        throw UsageError("two batch modes at once: --" + modes[0]->name + " and --" +
                         modes[1]->name);
    CommandLine line;
    // Help and version are noted before any values are parsed, so "--edit --help" works without IN
    // and OUT. The option checks still run first: another mode's option is refused even beside
    // --help.
    line.help = asksForHelp(args);
    const auto end = std::find(args.begin(), args.end(), "--");
    line.version =
        std::any_of(args.begin(), end, [](const std::string& a) { return isVersionOption(a); });
    if (modes.empty()) {
        checkEditorArguments(args);
        if (line.help || line.version)
            return line;
        // What remains besides the files are Qt's options, which are Qt's to read.
        std::vector<std::string> files;
        // Before "--" only words that are not options count as files. After it every word does,
        // even one starting with a dash; a "--" at the very end adds nothing.
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--") {
                files.insert(files.end(), args.begin() + i + 1, args.end());
                break;
            }
            if (!spelledOption(args[i]))
                files.push_back(args[i]);
        }
        line.parsed.arguments = std::move(files);
        return line;
    }
    line.mode = modes.front();
    checkModeArguments(*line.mode, args);
    if (line.help)
        return line;
    std::vector<std::string> rest;
    std::copy_if(args.begin(), args.end(), std::back_inserter(rest),
                 [](const std::string& a) { return !isVersionOption(a); });
    // The parser reads the values by the mode's own table, and the count of IN, OUT and the like
    // is checked on its result. Callers therefore get a line with a mode, and no help asked, only
    // when both have passed.
    line.parsed = parseModeArguments(*line.mode, rest);
    checkArgumentCount(*line.mode, line.parsed);
    return line;
}

// Runs the whole reading and drops its result, so it can't disagree with readCommandLine. Only a
// UsageError becomes text; other exceptions pass through to the caller.
std::optional<std::string> batchArgumentError(const std::vector<std::string>& args) {
    try {
        readCommandLine(args);
        return std::nullopt;
    } catch (const UsageError& e) {
        return e.what();
    }
}

std::string overviewHelp() {
    std::string text = "Usage: starloom [FILE]\n";
    // " [options]" is added only for a mode that has options and whose usage shows no bracket yet.
    // --stats already shows "[--range R]" and stays as it is, --copy-stamp gets the addition, and
    // --info has no options to announce.
    for (const ModeRow* mode : batchModes())
        text +=
            "       starloom " + mode->usage +
            (mode->options.empty() || mode->usage.find('[') != std::string::npos ? ""
                                                                                 : " [options]") +
            "\n";
    text += "\nStarloom, the star map editor. Without options it opens the editor, on FILE if "
            "given; the options run it as a batch tool.\n\nOptions:\n";
    text += optionLine("-h, --help", "This text; after a batch mode, that mode's options.");
    text += optionLine("-v, --version", "The program's version.");
    for (const ModeRow* mode : batchModes())
        text += optionLine(mode->usage, mode->help);
    return text + "\n\"starloom --MODE --help\" lists the options of a batch mode.\n";
}

std::string helpOf(const CommandLine& line) {
    return line.mode ? modeHelp(*line.mode, "starloom") : overviewHelp();
}

} // namespace starloom
