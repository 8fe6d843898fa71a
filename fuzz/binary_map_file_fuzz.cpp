// A binary map as a file, grown to megabytes so that the reading in pieces
// of many records is reached: the editor's reading gives the decoding of the
// whole bytes' header and stars, or its error, and --info (the header and the
// coordinates only) the same figures.
#include "FileFuzzSupport.h"

using namespace starloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::readAsTheEditorAndInfoDo(data, size, "fuzz.map",
                                   [](const std::string& bytes, const std::string& path) {
                                       return parseBinaryMap(bytes, path);
                                   });
    return 0;
}
