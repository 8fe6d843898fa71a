// The names file reader; a pool that reads writes back and reads the same.
#include "FuzzSupport.h"
#include "names/NamePool.h"

using namespace starloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NamePool pool;
    // A refused input does not end the run here: the steps below go on with whatever the pool then
    // holds.
    fuzz::refusalsExpected([&] { pool.loadNamesBytes(fuzz::bytesOf(data, size), "names.sl"); });
    NamePool back;
    // A refusal of the pool's own bytes is caught as well, so it shows only through the
    // comparisons below.
    fuzz::refusalsExpected([&] { back.loadNamesBytes(pool.namesBytes(), "back.sl"); });
    fuzz::check(back.entries().size() == pool.entries().size(), "names lost by a round trip");
    for (std::size_t i = 0; i < pool.entries().size(); ++i)
        fuzz::check(back.entries()[i].name == pool.entries()[i].name &&
                        back.entries()[i].active == pool.entries()[i].active,
                    "a name changed by a round trip");
    pool.initFreeNames(true, {});
    for (std::int32_t n = 0; n < 4; ++n)
        pool.drawName(n);
    return 0;
}
