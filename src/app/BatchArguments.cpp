#include "app/BatchArguments.h"

#include "app/EditBatch.h"

#include <algorithm>
#include <set>

namespace starloom {

namespace {

std::vector<BatchOption> editOptions() {
    std::vector<BatchOption> options;
    for (const EditOperation& op : editOperations())
        options.push_back({op.option.substr(2), !op.valueName.empty()});
    options.push_back({"seed", true});
    options.push_back({"names", true});
    return options;
}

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

// "--name" or "--name=value" (also "-h", "-v"): the name, and whether the
// value came with it.
struct Spelled {
    std::string name;
    bool inline_ = false;
};
std::optional<Spelled> optionOf(const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '-' || arg == "--")
        return std::nullopt;
    const std::string body = arg.substr(arg[1] == '-' ? 2 : 1);
    const auto eq = body.find('=');
    return Spelled{body.substr(0, eq), eq != std::string::npos};
}

const BatchOption* find(const std::vector<BatchOption>& options, std::string_view name) {
    const auto it = std::find_if(options.begin(), options.end(),
                                 [&](const BatchOption& o) { return o.name == name; });
    return it == options.end() ? nullptr : &*it;
}

const BatchMode* modeNamed(std::string_view name) {
    for (const BatchMode& mode : batchModes())
        if (mode.name == name)
            return &mode;
    return nullptr;
}

// The modes whose own options include `name`, as "--render or --generate".
std::string ownersOf(std::string_view name) {
    std::string owners;
    for (const BatchMode& mode : batchModes())
        if (find(mode.options, name))
            owners += (owners.empty() ? "--" : " or --") + mode.name;
    return owners;
}

} // namespace

const std::vector<BatchMode>& batchModes() {
    static const std::vector<BatchMode> modes = {
        {"info", {}, 0, "--info FILE"},
        {"convert", {}, 1, "--convert IN OUT"},
        {"render",
         {{"size", true},
          {"zoom", true},
          {"scale", true},
          {"view", true},
          {"names", false},
          {"ids", false},
          {"temperatures", false},
          {"no-grid", false},
          {"grid", true},
          {"snap", true}},
         1,
         "--render IN OUT"},
        {"generate",
         {{"shape", true},
          {"size", true},
          {"stars", true},
          {"knots", true},
          {"arms", true},
          {"hole", true},
          {"clusters", true},
          {"mask", true},
          {"min-distance", true},
          {"names", true},
          {"seed", true}},
         0,
         "--generate OUT"},
        {"edit", editOptions(), 1, "--edit IN OUT [OPERATION...]"},
        {"stats", {}, 0, "--stats FILE"},
        {"stamp-info", {}, 0, "--stamp-info FILE.sls"},
        {"copy-stamp", {{"ids", true}}, 1, "--copy-stamp IN OUT.sls --ids IDS"},
    };
    return modes;
}

std::optional<std::string> batchArgumentError(const std::vector<std::string>& args) {
    // The modes given; everything after "--" is an argument.
    std::vector<const BatchMode*> modes;
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (const auto spelled = optionOf(arg))
            if (const BatchMode* mode = modeNamed(spelled->name))
                if (std::find(modes.begin(), modes.end(), mode) == modes.end())
                    modes.push_back(mode);
    }
    if (modes.size() > 1)
        return "two batch modes at once: --" + modes[0]->name + " and --" + modes[1]->name;

    if (modes.empty()) {
        // The editor takes a FILE at most; a batch mode's option means a
        // mistyped or forgotten mode, not a map to open.
        for (const std::string& arg : args) {
            if (arg == "--")
                break;
            const auto spelled = optionOf(arg);
            if (spelled && !isCommon(spelled->name)) {
                const std::string owners = ownersOf(spelled->name);
                if (!owners.empty())
                    return "--" + spelled->name + " is an option of " + owners +
                           ", which is not given";
                // Caught here, where no display is needed yet.
                if (!isQtOption(spelled->name))
                    return "unknown option " + arg.substr(0, arg.find('=')) +
                           " (\"starloom --help\" lists the options)";
            }
        }
        return std::nullopt;
    }

    const BatchMode& mode = *modes.front();
    int positionals = 0;
    std::string firstExtra;
    bool modeValueTaken = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            for (std::size_t k = i + 1; k < args.size(); ++k)
                if (++positionals > mode.positionals && firstExtra.empty())
                    firstExtra = args[k];
            break;
        }
        const auto spelled = optionOf(arg);
        if (!spelled) {
            if (++positionals > mode.positionals && firstExtra.empty())
                firstExtra = arg;
            continue;
        }
        bool takesValue = false;
        if (spelled->name == mode.name) {
            takesValue = true;
            modeValueTaken = true;
        } else if (const BatchOption* own = find(mode.options, spelled->name)) {
            takesValue = own->takesValue;
        } else if (!isCommon(spelled->name)) {
            const std::string owners = ownersOf(spelled->name);
            if (!owners.empty())
                return "--" + spelled->name + " is an option of " + owners + ", not of --" +
                       mode.name;
            // Unknown options are left to the mode's own parser.
        }
        // A mode's value is never an option (--edit takes IN and OUT after it).
        const bool next = i + 1 < args.size() && !args[i + 1].starts_with("--");
        if (takesValue && !spelled->inline_ && (next || spelled->name != mode.name))
            ++i;
    }
    const bool help = std::any_of(args.begin(), args.end(), [](const std::string& a) {
        return a == "--help" || a == "-h" || a == "--help-all";
    });
    if (help || !modeValueTaken)
        return std::nullopt; // help, or the mode's parser says what is missing
    if (!firstExtra.empty())
        return "--" + mode.name + ": unexpected argument \"" + firstExtra +
               "\" (usage: " + mode.usage + ")";
    if (positionals < mode.positionals)
        return "--" + mode.name + " needs more arguments (usage: " + mode.usage + ")";
    return std::nullopt;
}

} // namespace starloom
