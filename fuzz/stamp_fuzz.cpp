// The stamp file reader; a stamp that reads writes back and reads the same.
#include "FuzzSupport.h"
#include "stamps/Stamp.h"

using namespace starloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::refusalsExpected([&] {
        const std::string bytes = fuzz::bytesOf(data, size);
        const Stamp stamp = decodeStamp(bytes, "fuzz.sls");
        fuzz::check(encodeStamp(stamp) == bytes, "a stamp's bytes changed by a round trip");
    });
    return 0;
}
