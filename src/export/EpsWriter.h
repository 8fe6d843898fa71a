// The PostScript page of a map as map2ps writes it: one self-contained EPS
// page on DIN A paper with the header as its title, the stars as dots with
// their names, an optional grid and an optional legend of star-heat letters.
#pragma once

#include "export/PrintRegion.h"
#include "map/StarMap.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starloom {

struct EpsOptions {
    int paper = 4; // DIN A 0 to 6
    std::optional<RegionKind> regionKind;
    int cell = 0;  // 1 to 9 with a region
    double fontSize = 7;
    bool legend = false;
    std::int32_t grid = 0; // ly between grid lines; 0 for none
};

// DIN A n in points, portrait (width, height).
struct PaperSize {
    int width = 0;
    int height = 0;
    bool operator==(const PaperSize&) const = default;
};
PaperSize dinPaper(int n);

// Where the printed region lands on the paper.
struct PageGeometry {
    PaperSize paper;    // as printed: landscape swaps the sides
    bool landscape = false;
    LyRect region;      // ly
    double scale = 0;   // pt per ly
    double frameLeft = 0, frameBottom = 0; // pt, the region's lower left corner
    double titleBaseline = 0;
    double legendTop = 0; // pt; the legend box lies below

    double toX(double lyX) const { return frameLeft + (lyX - region.left) * scale; }
    double toY(double lyY) const { return frameBottom + (lyY - region.bottom) * scale; }
};

// Portrait or landscape, whichever shows the region larger. `bounds` is
// nullopt for a map without stars.
PageGeometry pageGeometry(const std::optional<PrintBounds>& bounds, bool hasTitle,
                          const EpsOptions& options);

// The most grid lines one axis may draw.
inline constexpr double kMaxGridLines = 10000;

// The whole EPS file. ConversionError when the grid is too fine for the
// region.
std::string writeEps(const std::string& header, const std::vector<TStars>& stars,
                     const EpsOptions& options);

// A PostScript string literal of Windows-1252 bytes: parentheses and
// backslashes escaped, everything outside printable ASCII as octal.
std::string psString(std::string_view bytes);

// The glyph names of Windows-1252, the encoding the names are printed in.
extern const std::array<const char*, 256> kWinAnsiGlyphs;

// The Symbol font's letter for star-heat 1 (alpha) to 21 (phi); 0 outside.
char greekLetter(std::uint16_t starType);

} // namespace starloom
