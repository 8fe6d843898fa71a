// The options of --generate; a request that passes them is generated when it
// is small (the generator refuses what does not fit).
#include "FuzzSupport.h"
#include "generate/GalaxyGenerator.h"
#include "generate/GenerateCommand.h"
#include "map/StarMap.h"
#include "names/NamePool.h"

#include <algorithm>

using namespace starloom;

// The input's words fill the argument fields by position. A missing word becomes an empty string,
// while the optional fields stay unset.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> words = fuzz::wordsOf(fuzz::bytesOf(data, size));
    auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
    GenerateArguments args{word(0), word(1), word(2), word(3), std::nullopt, std::nullopt};
    // An absent fifth word leaves knots unset, which differs from an empty string given as knots.
    if (words.size() > 4)
        args.knots = word(4);
    fuzz::refusalsExpected([&] {
        const GenerateOptions options = parseGenerateOptions(args);
        // The cap bounds the work per input; negative counts pass it, and the check below takes
        // them as zero.
        if (options.request.count > 2000)
            return;
        StarMap map;
        NamePool pool;
        const GenerateResult result = newUniverse(map, pool, options.request);
        // The count is compared only after a success.
        if (result.ok())
            fuzz::check(map.stars.size() ==
                            static_cast<std::size_t>(std::max(options.request.count, 0)),
                        "generated another number of stars than asked");
    });
    return 0;
}
