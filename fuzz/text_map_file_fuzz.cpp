// A text map as a file, grown to megabytes so that the reading in threads
// and --info's reading in pieces are reached: the editor's reading gives the
// line-by-line reading's header and stars, or its error, and --info the same
// figures.
#include "FileFuzzSupport.h"

using namespace starloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::readAsTheEditorAndInfoDo(data, size, "fuzz.txt",
                                   [](const std::string& bytes, const std::string& path) {
                                       return parseTextMapLineByLine(bytes, path);
                                   });
    return 0;
}
