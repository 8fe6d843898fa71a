// The names dialog's scan of a text file of names.
#include "FuzzSupport.h"
#include "names/NamePool.h"

using namespace starloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NamePool pool;
    pool.addName("Vega", true);
    std::vector<std::string> found;
    fuzz::refusalsExpected([&] { scanTxtNameBytes(fuzz::bytesOf(data, size), "names.txt", pool, found); });
    for (const std::string& name : found)
        fuzz::check(name.size() == kNameLength, "a found name is not 40 bytes");
    return 0;
}
