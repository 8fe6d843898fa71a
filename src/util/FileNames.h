// File names that the program proposes from what a map holds (its header):
// reduced to a plain name in the folder the dialog shows, so that no map can
// choose where it is written.
#pragma once

#include <string>
#include <string_view>

namespace starloom {

// Letter case as Windows compares file names: ASCII letters only.
char asciiLower(char c);
bool equalIgnoringCase(std::string_view a, std::string_view b);

// Device names that Windows keeps, whatever extension follows them.
bool isReservedDeviceName(std::string_view name);

// `proposed` (UTF-8) as a plain file name ending in "." + `extension`: folder
// separators of both kinds and <>:"|?* become "_", control characters go,
// runs of dots shrink to one, leading dots and blanks and trailing dots and
// blanks go, a device name gets a leading "_", and the whole name keeps to
// kMaxProposedName bytes. A name that ends in the extension already keeps
// it once; nothing left gives "map".
inline constexpr std::size_t kMaxProposedName = 200;
std::string plainFileName(std::string_view proposed, std::string_view extension);

} // namespace starloom
