// The batch mode --edit: read a map, apply operations in the order given,
// write the result; nothing is written when anything fails. Each operation
// calls the same core function as its menu command.
#pragma once

#include "map/StarMap.h"
#include "names/NamePool.h"
#include "util/ArgumentTable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace starloom {

// What every operation of one run shares.
struct EditContext {
    // The value of the option that belongs to the step being applied (the
    // --replace of a --resize); empty when none was given.
    std::string attached;
    // Lines for stderr once the result is written.
    std::vector<std::string> notes;
    NamePool pool; // from --names, else empty
    std::optional<std::uint64_t> seed;
};

struct EditOperation {
    std::string option;    // such as "--mirror"
    std::string valueName; // empty for an operation without a value
    std::string help;
    std::function<void(StarMap& map, const std::string& value, EditContext& context)> apply;
    // Set for an option that is no step of its own but belongs to the step of
    // this operation right before or after it.
    std::string belongsTo = {};
};

// Every operation, in the order --help lists them. A new operation adds a row.
const std::vector<EditOperation>& editOperations();

struct EditRequest {
    std::string in;
    std::string out;
    std::optional<std::string> namesFile;
    std::optional<std::uint64_t> seed;
    struct Step {
        const EditOperation* operation;
        std::string value;
        std::optional<std::string> attached; // the value of an option that belongs to it
    };
    std::vector<Step> steps;
};

// A command line that --edit cannot take; the text says what is wrong.
using EditUsageError = UsageError;

// --edit's rows: the operations, --seed and --names.
const ModeRow& editMode();

// The arguments after "--edit": IN OUT and the operations, with --seed and
// --names anywhere.
EditRequest parseEditArguments(const std::vector<std::string>& args);
// The same from the arguments as the command line's table has read them.
EditRequest editRequestOf(const ParsedArguments& parsed);

// Applies the steps to the map; an error names the operation.
void applyEdits(StarMap& map, const EditRequest& request, EditContext& context);

// Reads IN, applies, writes OUT as a save does. Returns the operations'
// notes for stderr.
std::vector<std::string> runEdit(const EditRequest& request);

// The IDs of a comma-separated list ("3,5,9") as 0-based indices, in the
// order given; ConversionError for anything else.
std::vector<std::int32_t> parseStarIds(const std::string& text);

} // namespace starloom
