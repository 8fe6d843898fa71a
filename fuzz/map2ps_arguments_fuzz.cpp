// The arguments of map2ps.
#include "FuzzSupport.h"
#include "export/Map2PsCommand.h"

using namespace starloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = fuzz::wordsOf(fuzz::bytesOf(data, size));
    fuzz::refusalsExpected([&] {
        // Parsing and deriving the path share one wrapper, so a runtime error from either one ends
        // the input quietly.
        const Map2PsArguments parsed = parseMap2PsArguments(args);
        epsPathOf(parsed);
    });
    return 0;
}
