/*
 * Runs --edit around one table, editOperations, which supplies the option rows, the lookup while
 * parsing and the function each step calls. Parsed options become an EditRequest whose steps point
 * into that table; editFile then reads the map, applies the steps in order to a single StarMap and
 * writes the result last. An exception on the way therefore leaves OUT unwritten, even when
 * earlier steps have already changed the map in memory. EditContext travels through the steps with
 * the name pool, the value attached to the current step and the notes to report.
 */
#include "app/EditBatch.h"

#include "document/EditCommands.h"
#include "map/MapFile.h"
#include "stamps/StampCommand.h"
#include "tools/MapCheck.h"
#include "tools/ResizeCommand.h"
#include "tools/Symmetry.h"
#include "util/Errors.h"
#include "util/Numbers.h"
#include "util/Random.h"
#include "util/Text.h"

#include <algorithm>

namespace starloom {

namespace {

// The largest ID whose index fits std::int32_t. IDs are parsed as 64-bit numbers and compared with
// this before they are narrowed, so a huge ID is refused instead of wrapping.
constexpr std::int64_t kMaxId = 0x7FFFFFFF;

// Takes 0-based indices and tests the upper bound alone; callers must have refused IDs below 1
// already. In a map of 5 stars the ID 6 arrives as index 5 and is refused, with the message adding
// the 1 back.
void checkIds(const StarMap& map, const std::vector<std::int32_t>& indices) {
    for (const std::int32_t i : indices)
        if (i >= map.starCount())
            throw EditRefused("there is no star with the ID " + std::to_string(i + 1) +
                              " (the map has " + std::to_string(map.starCount()) + ")");
}

// The match is exact, so "X" or an empty value throws.
MirrorAxis parseAxis(const std::string& value) {
    if (value == "x")
        return MirrorAxis::X;
    if (value == "y")
        return MirrorAxis::Y;
    if (value == "both")
        return MirrorAxis::Both;
    throw ConversionError("\"" + value + "\" is not x, y or both");
}

// ID:X,Y
void applyMove(StarMap& map, const std::string& value) {
    const auto parts = parseIntegerTuple(value, ":,");
    // The ID is tested before 1 is subtracted: an ID of 0 would become index -1, which checkIds
    // lets through.
    if (!parts || (*parts)[0] < 1 || (*parts)[0] > kMaxId)
        throw ConversionError("\"" + value + "\" is not ID:X,Y");
    // "3:100,200" gives index 2, x 100 and y 200.
    const auto index = static_cast<std::int32_t>((*parts)[0] - 1);
    const std::int64_t x = (*parts)[1], y = (*parts)[2];
    checkIds(map, {index});
    // Both coordinates are checked while still 64 bits wide and before the star moves, so a
    // refused value neither wraps nor leaves a half-made move.
    for (const std::int64_t v : {x, y})
        if (v < 0 || v > kMaxPlanetCoordinate)
            throw EditRefused(invalidCoordinateMessage(std::to_string(v)));
    moveStar(map, index, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

} // namespace

std::vector<std::int32_t> parseStarIds(const std::string& text) {
    const auto values = parseIntegerList(text, ',');
    std::vector<std::int32_t> ids;
    // A text that is no integer list is replaced by a list holding 0, which fails the test below,
    // so both kinds of bad input end in the same error.
    for (const std::int64_t id : values.value_or(std::vector<std::int64_t>{0})) {
        if (id < 1 || id > kMaxId)
            throw ConversionError("\"" + text + "\" is not a list of star IDs (1, 2, ...)");
        // Order and duplicates are kept; a caller that needs distinct indices, such as --delete,
        // removes the repeats itself.
        ids.push_back(static_cast<std::int32_t>(id - 1));
    }
    return ids;
}

// Built once and constant from then on, which the pointers in EditRequest::Step rely on. Each
// option must start with "--", because the first two characters are cut off to get the name its
// row has in editMode.
const std::vector<EditOperation>& editOperations() {
    static const std::vector<EditOperation> operations{
        {"--mirror", "x|y|both",
         "Mirror the map: x flips y (\"x-axis\"), y flips x (\"y-axis\"), or both.",
         [](StarMap& map, const std::string& value, EditContext&) {
             mirrorStars(map, parseAxis(value));
         }},
        {"--reroll-temps", "", "A random star type 1..20 for every star.",
         [](StarMap& map, const std::string&, EditContext&) { rerollTemps(map); }},
        {"--reroll-names", "", "New names for every star from the --names pool.",
         [](StarMap& map, const std::string&, EditContext& context) {
             rerollNames(map, context.pool);
         }},
        {"--delete", "IDS", "Delete the stars with these IDs (1-based, comma-separated).",
         [](StarMap& map, const std::string& value, EditContext&) {
             std::vector<std::int32_t> indices = parseStarIds(value);
             checkIds(map, indices);
             // std::unique drops neighbouring repeats alone, hence the sort before it: "5,3,5"
             // becomes 4,2,4, then 2,4,4, then 2,4.
             std::sort(indices.begin(), indices.end());
             indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
             // deleteSelection works on the map's selection, so the stars to delete have to be
             // selected first.
             map.setSelection(std::move(indices));
             deleteSelection(map);
         }},
        {"--move", "ID:X,Y", "Move one star to X,Y (0..30000 ly); the extent stays.",
         [](StarMap& map, const std::string& value, EditContext&) { applyMove(map, value); }},
        {"--resize", "PX,PY",
         "Scale the map about its lower-left corner by PX and PY percent (5..500, steps of "
         "5); stars that land on others are handled by --replace.",
         [](StarMap& map, const std::string& value, EditContext& context) {
             const auto [fx, fy] = parseResizeFactors(value);
             const ReplaceChoice choice = context.attached.empty()
                                              ? ReplaceChoice::Random
                                              : parseReplaceChoice(context.attached);
             const ResizeOutcome outcome = resizeAndReplace(map, fx, fy, choice);
             // Stars left without a place make the whole run fail. The map is already scaled by
             // then, but the exception keeps it from being written.
             if (outcome.left > 0)
                 throw EditRefused(resizeRoomMessage(outcome));
             context.notes.push_back("--resize " + value + ": " + resizeCounts(outcome));
         }},
        {"--replace", "random|keep",
         "With the --resize next to it: place the stars that collide at random (the default), "
         "or keep them on the stars they met.",
         [](StarMap&, const std::string&, EditContext&) {}, "--resize"},
        {"--symmetry", "N",
         "Make the map N-fold symmetric (N = 2..8) about the extent's centre: the stars of the "
         "first wedge are kept and turned N - 1 times; copies named from the --names pool.",
         [](StarMap& map, const std::string& value, EditContext& context) {
             const auto players = parseDecimal(value, kMinSymmetry, kMaxSymmetry);
             if (!players)
                 throw ConversionError("\"" + value + "\" is not a number of players from 2 to 8");
             const SymmetryResult result =
                 makeSymmetric(map, context.pool, static_cast<std::int32_t>(*players));
             context.notes.push_back("--symmetry " + value + ": " + symmetryCounts(result));
         }},
        {"--stamp", "FILE.sls@X,Y",
         "Place the stamp file at X,Y ly as a click there does; taken positions and those "
         "beyond 0..30000 are left out.",
         [](StarMap& map, const std::string& value, EditContext& context) {
             context.notes.push_back(
                 "--stamp " + value + ": " +
                 placementCounts(placeStampOperation(map, context.pool, value)));
         }},
        {"--mend", "KINDS",
         "Mend what --check finds where the mend is plain: same-name, empty-name, blank-name "
         "(names from the --names pool), off-plane (moved back onto the plane), bad-type (to the "
         "nearest of 1..21); comma-separated, or all.",
         [](StarMap& map, const std::string& value, EditContext& context) {
             const std::int32_t mended = mendFindings(map, context.pool, parseMendKinds(value));
             context.notes.push_back("--mend " + value + ": " +
                                     countOf(mended, "finding mended", "findings mended"));
         }},
    };
    return operations;
}

// The operation rows are derived from editOperations, with "--mirror" becoming "mirror", so a new
// operation is accepted here without a second entry. The seed and names rows are added by hand and
// have no operation behind them.
const ModeRow& editMode() {
    static const ModeRow mode = [] {
        ModeRow m{"edit",
                  {"IN", "OUT"},
                  "--edit IN OUT [OPERATION...]",
                  "Read IN, apply the operations in the order given and write OUT (binary when "
                  "its name ends in \".map\", else text). Nothing is written on error.",
                  {},
                  "operation"};
        for (const EditOperation& op : editOperations())
            m.options.push_back({op.option.substr(2), op.valueName, op.help, true});
        m.options.push_back(seedOption("Seed every random step, for a reproducible result."));
        m.options.push_back(
            {"names", "NAMESFILE", "The name pool for --reroll-names and --stamp (else empty)."});
        return m;
    }();
    return mode;
}

EditRequest parseEditArguments(const std::vector<std::string>& args) {
    return editRequestOf(parseModeArguments(editMode(), args));
}

// Walks the options in the order given. The seed and the names file go into the request wherever
// they stand, and every other option becomes a step or attaches to a neighbouring one.
EditRequest editRequestOf(const ParsedArguments& parsed) {
    EditRequest request;
    // An option given before the step it belongs to.
    std::optional<EditRequest::Step> pending;
    // Builds the error without throwing it; the places that find a stray option throw the result.
    const auto stray = [](const EditRequest::Step& step) {
        return EditUsageError(step.operation->option + " belongs to a " +
                              step.operation->belongsTo + " next to it");
    };
    for (const GivenOption& given : parsed.options) {
        if (given.row->name == "seed") {
            request.seed = seedValue(given.value);
            continue;
        }
        if (given.row->name == "names") {
            request.namesFile = given.value;
            continue;
        }
        const auto& ops = editOperations();
        // The result is used without a test for the end, so `parsed` must come from editMode's
        // rows: apart from seed and names, handled above, each of them has an operation.
        const auto op = std::find_if(ops.begin(), ops.end(), [&](const EditOperation& o) {
            return o.option.substr(2) == given.row->name;
        });
        EditRequest::Step step{&*op, given.value, {}};
        if (!op->belongsTo.empty()) {
            // One option can wait at a time: a second --replace while the first still waits for
            // its --resize is an error.
            if (pending)
                throw stray(*pending);
            EditRequest::Step* before = request.steps.empty() ? nullptr : &request.steps.back();
            // The step just before is preferred, unless it already has a value. In "--resize 50,50
            // --replace keep --replace random --resize 200,200" the first resize gets keep, and
            // random waits for the second.
            if (before && before->operation->option == op->belongsTo && !before->attached)
                before->attached = step.value;
            else
                pending = step;
            continue;
        }
        if (pending) {
            // A waiting option must be followed directly by its own operation; "--replace keep
            // --mirror x" fails here.
            if (op->option != pending->operation->belongsTo)
                throw stray(*pending);
            step.attached = pending->value;
            pending.reset();
        }
        request.steps.push_back(std::move(step));
    }
    // Catches an option still waiting when the command line ends, such as a lone --replace.
    if (pending)
        throw stray(*pending);
    if (parsed.arguments.size() < 2)
        throw EditUsageError("--edit needs IN and OUT");
    if (parsed.arguments.size() > 2)
        throw EditUsageError("--edit: unexpected argument " + parsed.arguments[2]);
    request.in = parsed.arguments[0];
    request.out = parsed.arguments[1];
    return request;
}

namespace {

std::string stepText(const EditRequest::Step& step) {
    std::string what = step.operation->option;
    if (!step.value.empty())
        what += " " + step.value;
    return what;
}

} // namespace

void applyEdits(StarMap& map, const EditRequest& request, EditContext& context) {
    for (const EditRequest::Step& step : request.steps) {
        try {
            // Set anew for each step, to empty when nothing is attached, so that one step's
            // --replace does not reach the next.
            context.attached = step.attached.value_or(std::string());
            step.operation->apply(map, step.value, context);
        } catch (const std::bad_alloc&) {
            // std::bad_alloc is itself a std::exception, so this handler must stay ahead of the
            // general one, which would report a refused edit.
            throw OutOfMemory("Not enough memory to apply " + stepText(step) + " to \"" +
                              request.in + "\"");
        } catch (const std::exception& e) {
            // With 5 stars, "--delete 9" reads "--delete 9: there is no star with the ID 9 (the
            // map has 5)".
            throw EditRefused(stepText(step) + ": " + e.what());
        }
    }
}

namespace {

std::vector<std::string> editFile(const EditRequest& request) {
    EditContext context;
    context.seed = request.seed;
    if (request.namesFile)
        loadRequestedNames(context.pool, *request.namesFile);
    MapContent content = readMapFile(request.in);
    StarMap map;
    map.replaceContent(std::move(content.stars), std::move(content.header));
    map.resetMapState();
    // Declared outside the `if` so that the seed scope lasts until the function returns and covers
    // applyEdits.
    std::optional<ScopedSeed> seedScope;
    if (request.seed)
        seedScope.emplace(*request.seed);
    applyEdits(map, request, context);
    writeMapFile(request.out, map.mapHeader, map.stars);
    // A member of a local object is not moved by a plain return, so the move is spelled out to
    // avoid a copy.
    return std::move(context.notes);
}

} // namespace

std::vector<std::string> runEdit(const EditRequest& request) {
    return namingMemory("edit \"" + request.in + "\" into \"" + request.out + "\"",
                        [&] { return editFile(request); });
}

} // namespace starloom
