// The names dialog's scan of a binary map's name table.
#include "FuzzSupport.h"
#include "names/NamePool.h"

using namespace starloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NamePool pool;
    pool.addName("Vega", true);
    std::vector<std::string> found;
    fuzz::refusalsExpected(
        [&] { scanMapNameBytes(fuzz::bytesOf(data, size), "scan.map", pool, found); });
    fuzz::check(found.size() <= size / kNameLength, "more names than the file holds");
    return 0;
}
