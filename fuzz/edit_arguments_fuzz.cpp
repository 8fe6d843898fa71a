// The arguments of --edit, applied to a small map in memory. Operations that
// read files are left out: the target reads no outside files.
#include "FuzzSupport.h"
#include "app/EditBatch.h"

using namespace starloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = fuzz::wordsOf(fuzz::bytesOf(data, size));
    fuzz::refusalsExpected([&] {
        EditRequest request = parseEditArguments(args);
        std::erase_if(request.steps,
                      [](const EditRequest::Step& s) { return s.operation->option == "--stamp"; });
        StarMap map;
        std::vector<TStars> stars(5);
        for (std::size_t i = 0; i < stars.size(); ++i) {
            stars[i].x = static_cast<std::uint16_t>(1000 + 10 * i);
            stars[i].y = static_cast<std::uint16_t>(2000 + 7 * i);
            stars[i].starType = static_cast<std::uint16_t>(1 + i);
            stars[i].name = "Star " + std::to_string(i);
        }
        map.replaceContent(std::move(stars), "fuzz");
        EditContext context;
        context.seed = request.seed.value_or(1);
        applyEdits(map, request, context);
    });
    return 0;
}
