/*
 * Turns a list of stars and a header into the text of one EPS page, working out the layout before
 * drawing. writeEps measures the stars, lets pageGeometry choose the orientation, and then appends
 * to one string in page order: comments, prolog, title, grid, stars, frame and legend. fit
 * reserves room with the same size helpers that the drawing uses for its offsets, so a spacing
 * changed on one side has to be changed on the other. Lengths are points with y upwards, and toX
 * and toY bring light-years there. Placing names beside dots is left to PostScript procedures,
 * because text widths are known there.
 */
#include "export/EpsWriter.h"

#include "util/Errors.h"
#include "util/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace starloom {

namespace {

// Sides of DIN A0 in mm; each further size halves the longer side.
constexpr double kPtPerMm = 72.0 / 25.4;

// Points, as fractions of the paper's shorter side, so both orientations of one paper get the same
// values. title, legend and label are font sizes.
struct Sizes {
    double margin, title, legend, label;
};

Sizes sizesFor(PaperSize paper) {
    // A4, 595 x 842 pt, gives a margin of 29.75, a title of about 16.5, a legend of 7 and labels
    // of about 5.4. On A6 the shorter side is 298 pt, and 298 / 85 and 298 / 110 come out under 4,
    // so the lower limits of 5 and 4 take over.
    const double shortSide = std::min(paper.width, paper.height);
    return {shortSide * 0.05, shortSide / 36, std::max(5.0, shortSide / 85),
            std::max(4.0, shortSide / 110)};
}

// The legend: a heading and three rows of seven letters.
constexpr int kLegendColumns = 7;
// Four lines of 1.5 font sizes plus one size under the last baseline: 7 font sizes, or 49 pt for a
// 7 pt legend. fit reserves this height and writeEps draws the box with it, so another row has to
// be counted here.
double legendHeight(const Sizes& s) {
    return s.legend * 1.5 * 4 + s.legend;
}
// Seven columns of five font sizes plus one size of inset: 36 font sizes, or 252 pt at 7 pt. The
// column step of 5 stands again where writeEps places the letters.
double legendWidth(const Sizes& s) {
    return s.legend * 5 * kLegendColumns + s.legend;
}

// How far a star's name and heat letter reach below its dot, and how far the
// letter reaches to its left (Symbol's widest letter is under 0.7 em).
double nameDrop(double fontSize) {
    return fontSize * 0.6;
}
// A 7 pt font gives a radius of 1.12 pt. Below 2.5 pt the lower limit keeps the dot from
// vanishing.
double dotRadius(double fontSize) {
    return std::max(0.4, fontSize * 0.16);
}
double leftOfDot(const EpsOptions& options) {
    // The 0.8 is the gap between dot and text that writeEps also puts into TX. A 7 pt font with
    // the legend on gives 1.12 + 0.8 + 4.9 = 6.82 pt; without the legend no letters are drawn and
    // the dot alone counts.
    const double r = dotRadius(options.fontSize);
    return options.legend ? r + 0.8 + options.fontSize * 0.7 : r;
}

// Grid labels stand outside the frame, clear of the stars' names: the column
// labels below it, the row labels, up to five digits, to its left.
double columnLabelRoom(const Sizes& s, const EpsOptions& options) {
    // writeEps sets the baseline 0.72 label sizes below the same drop and 1 pt gap, so 1.2 leaves
    // a little space under the digits as well.
    return options.grid > 0 ? nameDrop(options.fontSize) + 1 + s.label * 1.2 : 0;
}
double rowLabelRoom(const Sizes& s, const EpsOptions& options) {
    // 0.56 em is about the width of a Helvetica digit, and 1.5 pt is the gap that writeEps leaves
    // between the label's end and the stars.
    return options.grid > 0 ? leftOfDot(options) + 1.5 + s.label * 0.56 * 5 : 0;
}

// Writes a number for PostScript with at most two decimals: 12.5 gives "12.5", 3 gives "3" and
// -0.004 gives "0". to_chars ignores the locale, so the decimal sign is a point on any system. The
// zeros of 100 survive the trimming because it stops at the point of "100.00".
std::string num(double value) {
    char buffer[32];
    if (std::abs(value) < 0.005)
        value = 0; // no "-0.00"
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    // Trailing zeros say nothing and make big maps bigger.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Lays out the page for one orientation, inward from the paper's edges: title at the top, legend
// and column labels at the bottom, row labels at the left. The region is then scaled into what
// remains.
PageGeometry fit(PaperSize paper, bool landscape, const std::optional<PrintBounds>& bounds,
                 bool hasTitle, const EpsOptions& options) {
    PageGeometry g;
    g.landscape = landscape;
    g.paper = landscape ? PaperSize{paper.height, paper.width} : paper;
    const Sizes s = sizesFor(g.paper);
    const double top = g.paper.height - s.margin - (hasTitle ? s.title * 1.8 : 0);
    g.titleBaseline = g.paper.height - s.margin - s.title;
    const double bottom = s.margin + (options.legend ? legendHeight(s) + s.legend : 0) +
                          columnLabelRoom(s, options);
    // The row labels take the margin, and more where it is too narrow.
    const double extraLeft = std::max(0.0, rowLabelRoom(s, options) - s.margin);
    // With 7 pt names and the legend on, A6 needs 6.82 + 1.5 + 4 * 2.8 = 19.5 pt for row labels
    // but has a margin of 14.9, so the frame gives up about 4.6 pt of width. On A4 the 23.5 pt
    // needed fit into the margin of 29.75.
    const double availableWidth = g.paper.width - 2 * s.margin - extraLeft;
    // A legend and labels on small paper can use up the height; the lower limit keeps the scale
    // from becoming zero or negative.
    const double availableHeight = std::max(1.0, top - bottom);
    // Without stars there is nothing to scale, so the region is the free area itself at 1 pt per
    // ly. Both orientations then have the same scale, and pageGeometry settles on portrait.
    if (!bounds) {
        g.region = {0, 0, availableWidth, availableHeight};
        g.scale = 1;
    } else {
        g.region = options.regionKind ? regionCell(*bounds, *options.regionKind, options.cell)
                                      : wholeBounds(*bounds);
        // One scale for both axes keeps the proportions, and the tighter side decides. A region of
        // 1000 x 500 ly in 500 x 700 pt gets min(0.5, 1.4) = 0.5 and fills the width. Both sides
        // of the region must be above zero.
        g.scale = std::min(availableWidth / g.region.width(), availableHeight / g.region.height());
    }
    // Under the title, with the legend right below it.
    g.frameLeft = s.margin + extraLeft + (availableWidth - g.region.width() * g.scale) / 2;
    // The frame hangs from the top and is centred sideways only, so unused height collects at the
    // foot of the page, below the legend.
    g.frameBottom = top - g.region.height() * g.scale;
    g.legendTop = g.frameBottom - columnLabelRoom(s, options) - (options.legend ? s.legend : 0);
    return g;
}

// The Symbol font puts the Greek letters on the Latin ones: a alpha, b beta,
// g gamma ... f phi.
constexpr char kGreek[] = "abgdezhqiklmnxoprstuf";

// Has to be written before kProlog, which uses WinAnsi while it is being read. Names go eight to a
// line, and index 255 ends a line, so the closing bracket starts a new one.
void encodingVector(std::string& out) {
    out += "/WinAnsi [\n";
    for (std::size_t i = 0; i < kWinAnsiGlyphs.size(); ++i) {
        out += '/';
        out += kWinAnsiGlyphs[i];
        out += (i % 8 == 7) ? '\n' : ' ';
    }
    out += "] def\n";
}

// ReEncode copies a font's dictionary without FID, which belongs to the original font, and
// registers the copy under the new name. A star's calls must come in the order D, L, G: D clears
// LEFT, L sets it when the name went left, and G reads it. bind fixes operators alone, so TX, TY,
// RE, NF and GF are looked up at each call and may be defined later, on the page.
const char kProlog[] = R"(% Fonts in Windows-1252, the code page of the names.
/ReEncode { exch findfont dup length dict begin
  { 1 index /FID ne { def } { pop pop } ifelse } forall
  /Encoding exch def currentdict end definefont pop } bind def
/SLHelvetica /Helvetica WinAnsi ReEncode
/SLHelveticaBold /Helvetica-Bold WinAnsi ReEncode
/LEFT false def
% x y D: a star.
/D { newpath R 0 360 arc fill /LEFT false def } bind def
% (name) x y L: its name to the right, or to the left where it would pass RE,
% the page's right edge less half the margin.
/L { NF setfont moveto dup stringwidth pop currentpoint pop 1 index add TX add RE gt
  { TX add neg TY rmoveto /LEFT true def } { pop TX TY rmoveto } ifelse show } bind def
% (letter) x y G: its star-heat letter to the left, or to the right where the
% name went left.
/G { GF setfont moveto LEFT { TX TY rmoveto }
  { dup stringwidth pop TX add neg TY rmoveto } ifelse show } bind def
% (label) x y CL: a grid label centred on x; RL: one ending at x.
/CL { moveto dup stringwidth pop 2 div neg 0 rmoveto show } bind def
/RL { moveto dup stringwidth pop neg 0 rmoveto show } bind def
% (title) T: centred, shrunk to the page's width when too long.
/T { TF setfont dup stringwidth pop dup MAXW gt
  { MAXW exch div TF exch scalefont setfont } { pop } ifelse
  dup stringwidth pop PW exch sub 2 div TB moveto show } bind def
)";

} // namespace

// Indexed by byte value. A name's code follows from its position in the two tables, so one left
// out or added shifts those after it: "A" is entry 33 of ascii and lands on 0x20 + 33 = 0x41. The
// header's extern declaration gives this const array the external linkage it would otherwise lack.
const std::array<const char*, 256> kWinAnsiGlyphs = [] {
    std::array<const char*, 256> g{};
    // The codes outside both tables, 0x00 to 0x1F and 0x7F, keep this name, so encodingVector
    // never meets a null pointer.
    g.fill(".notdef");
    const char* const ascii[] = {
        "space",      "exclam",      "quotedbl",     "numbersign", "dollar",     "percent",
        "ampersand",  "quotesingle", "parenleft",    "parenright", "asterisk",   "plus",
        "comma",      "hyphen",      "period",       "slash",      "zero",       "one",
        "two",        "three",       "four",         "five",       "six",        "seven",
        "eight",      "nine",        "colon",        "semicolon",  "less",       "equal",
        "greater",    "question",    "at",           "A",          "B",          "C",
        "D",          "E",           "F",            "G",          "H",          "I",
        "J",          "K",           "L",            "M",          "N",          "O",
        "P",          "Q",           "R",            "S",          "T",          "U",
        "V",          "W",           "X",            "Y",          "Z",          "bracketleft",
        "backslash",  "bracketright", "asciicircum", "underscore", "grave",      "a",
        "b",          "c",           "d",            "e",          "f",          "g",
        "h",          "i",           "j",            "k",          "l",          "m",
        "n",          "o",           "p",            "q",          "r",          "s",
        "t",          "u",           "v",            "w",          "x",          "y",
        "z",          "braceleft",   "bar",          "braceright", "asciitilde"};
    for (std::size_t i = 0; i < std::size(ascii); ++i)
        g[0x20 + i] = ascii[i];
    // Codes without a character are spelled out as ".notdef" here, to hold the places of those
    // that follow.
    const char* const high[] = {
        // 0x80
        "Euro", ".notdef", "quotesinglbase", "florin", "quotedblbase", "ellipsis", "dagger",
        "daggerdbl", "circumflex", "perthousand", "Scaron", "guilsinglleft", "OE", ".notdef",
        "Zcaron", ".notdef",
        // 0x90
        ".notdef", "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet",
        "endash", "emdash", "tilde", "trademark", "scaron", "guilsinglright", "oe", ".notdef",
        "zcaron", "Ydieresis",
        // 0xA0
        "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",
        "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen",
        "registered", "macron",
        // 0xB0
        "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph",
        "periodcentered", "cedilla", "onesuperior", "ordmasculine", "guillemotright",
        "onequarter", "onehalf", "threequarters", "questiondown",
        // 0xC0
        "Agrave", "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla",
        "Egrave", "Eacute", "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex",
        "Idieresis",
        // 0xD0
        "Eth", "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply",
        "Oslash", "Ugrave", "Uacute", "Ucircumflex", "Udieresis", "Yacute", "Thorn",
        "germandbls",
        // 0xE0
        "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae", "ccedilla",
        "egrave", "eacute", "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex",
        "idieresis",
        // 0xF0
        "eth", "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide",
        "oslash", "ugrave", "uacute", "ucircumflex", "udieresis", "yacute", "thorn",
        "ydieresis"};
    for (std::size_t i = 0; i < std::size(high); ++i)
        g[0x80 + i] = high[i];
    return g;
}();

// For n = 4 the sides go 841 x 1189, 594 x 841, 420 x 594, 297 x 420 and 210 x 297 mm, which is
// 595 x 842 pt. With n at zero or below the loop does not run and the result is A0.
PaperSize dinPaper(int n) {
    double w = 841, h = 1189; // A0 in mm
    for (int i = 0; i < n; ++i) {
        // Halves are rounded down to whole millimetres, so A5 gets 148 from 297. Points are
        // rounded once, after the loop, so that rounding does not add up from size to size.
        const double half = std::floor(h / 2);
        h = w;
        w = half;
    }
    return {static_cast<int>(std::lround(w * kPtPerMm)), static_cast<int>(std::lround(h * kPtPerMm))};
}

PageGeometry pageGeometry(const std::optional<PrintBounds>& bounds, bool hasTitle,
                          const EpsOptions& options) {
    const PaperSize paper = dinPaper(options.paper);
    const PageGeometry portrait = fit(paper, false, bounds, hasTitle, options);
    const PageGeometry landscape = fit(paper, true, bounds, hasTitle, options);
    // Landscape has to win by more than a hundredth of a percent, so equal scales and rounding
    // noise stay with portrait.
    return landscape.scale > portrait.scale * 1.0001 ? landscape : portrait;
}

char greekLetter(std::uint16_t starType) {
    // Type 8 gives kGreek[7], 'q', which Symbol shows as theta. The 0 for other types tells
    // writeEps to draw no letter.
    return starType >= 1 && starType <= 21 ? kGreek[starType - 1] : '\0';
}

std::string psString(std::string_view bytes) {
    std::string out = "(";
    for (const char c : bytes) {
        // char may be signed; without the cast a byte such as 0xE9 would be negative and the
        // shifts below would give wrong digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte > 0x7E) {
            // Three digits, even for small values, so that a digit following in the text is not
            // read as part of the code. 0xE9 is 233, which gives 3, 5 and 1: \351.
            const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                                  static_cast<char>('0' + ((byte >> 3) & 7)),
                                  static_cast<char>('0' + (byte & 7))};
            out.append(octal, 4);
        } else {
            out += c;
        }
    }
    out += ')';
    return out;
}

std::string writeEps(const std::string& header, const std::vector<TStars>& stars,
                     const EpsOptions& options) {
    const PrintBoundsResult found = printBounds(stars);
    const std::optional<PrintBounds> bounds =
        found.valid ? std::optional<PrintBounds>(found.bounds) : std::nullopt;
    const std::string title = trimControl(header);
    const PageGeometry g = pageGeometry(bounds, !title.empty(), options);
    const Sizes s = sizesFor(g.paper);
    const LyRect& region = g.region;

    // Checked before any output, since the loops below write a line of text for each grid line. A
    // grid of 1 ly over 20000 ly is refused, one of 2 ly gives exactly 10000 and passes. Without
    // stars no grid is drawn, so there is nothing to check.
    if (bounds && options.grid > 0 &&
        std::max(region.width(), region.height()) / options.grid > kMaxGridLines)
        throw ConversionError("a grid of " + std::to_string(options.grid) +
                              " ly is too fine for this map: more than " +
                              std::to_string(static_cast<int>(kMaxGridLines)) + " lines");

    const std::string box = "0 0 " + std::to_string(g.paper.width) + " " +
                            std::to_string(g.paper.height);
    std::string out;
    // A rough guess that spares reallocations; longer names simply make the string grow.
    out.reserve(512 + stars.size() * 64);
    out += "%!PS-Adobe-3.0 EPSF-3.0\n";
    out += "%%BoundingBox: " + box + "\n";
    out += "%%Title: " + psString(title) + "\n";
    out += "%%Creator: map2ps (Starloom " STARLOOM_VERSION ")\n";
    // rectfill, rectclip and rectstroke need Level 2.
    out += "%%LanguageLevel: 2\n";
    // Holds because the title and the names pass through psString, which turns other bytes into
    // octal.
    out += "%%DocumentData: Clean7Bit\n";
    out += "%%DocumentNeededResources: font Helvetica Helvetica-Bold Symbol\n";
    out += std::string("%%Orientation: ") + (g.landscape ? "Landscape" : "Portrait") + "\n";
    out += "%%Pages: 1\n%%EndComments\n";
    // The definitions go into a dictionary of their own, so that they do not overwrite names of a
    // document the page is embedded in. The page opens it again, and each begin has its end.
    out += "%%BeginProlog\n/StarloomMap 64 dict def\nStarloomMap begin\n";
    encodingVector(out);
    out += kProlog;
    out += "end\n%%EndProlog\n%%Page: 1 1\nStarloomMap begin\nsave\n";

    const double fontSize = options.fontSize;
    const double radius = dotRadius(fontSize);
    out += "/FS " + num(fontSize) + " def /R " + num(radius) + " def\n";
    // TX is the distance from a dot's centre to its text. TY lowers the baseline by a third of the
    // font size, so that the text stands level with the dot.
    out += "/TX " + num(radius + 0.8) + " def /TY " + num(-fontSize * 0.33) + " def\n";
    out += "/NF /SLHelvetica findfont FS scalefont def\n";
    out += "/GF /Symbol findfont FS scalefont def\n";
    out += "/RE " + num(g.paper.width - s.margin / 2) + " def\n";
    out += "/PW " + std::to_string(g.paper.width) + " def /MAXW " +
           num(g.paper.width - 2 * s.margin) + " def /TB " + num(g.titleBaseline) + " def\n";
    out += "/TF /SLHelveticaBold findfont " + num(s.title) + " scalefont def\n";
    // Paints the paper white and leaves black as the colour for what follows.
    out += "1 setgray 0 0 " + std::to_string(g.paper.width) + " " +
           std::to_string(g.paper.height) + " rectfill 0 setgray\n";
    if (!title.empty())
        out += psString(title) + " T\n";

    const double frameWidth = region.width() * g.scale;
    const double frameHeight = region.height() * g.scale;
    const std::string frame =
        num(g.frameLeft) + " " + num(g.frameBottom) + " " + num(frameWidth) + " " + num(frameHeight);
    // Collected apart, because the labels are worked out together with the lines but must be
    // written after the clip is lifted.
    std::string gridLabels;
    if (bounds) {
        // A region shows only what lies in it; the whole map may reach past
        // its padded bounds with its names.
        out += "gsave\n";
        if (options.regionKind)
            out += frame + " rectclip\n";
        if (options.grid > 0) {
            const double step = options.grid;
            out += "gsave 0.3 setlinewidth 0.78 setgray\n";
            // The first multiple of the step inside the region, so that lines stand on round
            // coordinates: a left edge of -250 with a step of 100 gives ceil(-2.5) * 100 = -200.
            const double first = std::ceil(region.left / step) * step;
            const double firstY = std::ceil(region.bottom / step) * step;
            for (double x = first; x <= region.right; x += step)
                out += num(g.toX(x)) + " " + num(g.frameBottom) + " moveto 0 " +
                       num(frameHeight) + " rlineto stroke\n";
            for (double y = firstY; y <= region.top; y += step)
                out += num(g.frameLeft) + " " + num(g.toY(y)) + " moveto " + num(frameWidth) +
                       " 0 rlineto stroke\n";
            // Labels on every line that leaves room for one.
            const double labelRoom = s.label * 3.6;
            // Lines too close together share labels. On A4 a label takes 5.4 * 3.6 = 19.5 pt; a
            // step of 100 ly at 0.05 pt per ly is 5 pt, so every fourth line gets one. Counting
            // starts at 0 ly, which puts them at -400, 0, 400 and so on.
            const auto every =
                static_cast<long long>(std::max(1.0, std::ceil(labelRoom / (step * g.scale))));
            gridLabels += "gsave 0.4 setgray /SLHelvetica findfont " + num(s.label) +
                          " scalefont setfont\n";
            const double columnBaseline =
                g.frameBottom - nameDrop(fontSize) - 1 - s.label * 0.72;
            for (double x = first; x <= region.right; x += step)
                if (std::llround(x / step) % every == 0)
                    gridLabels += "(" + std::to_string(std::llround(x)) + ") " + num(g.toX(x)) +
                                  " " + num(columnBaseline) + " CL\n";
            // Mirrors rowLabelRoom: the same reach of dot and letter and the same gap of 1.5 pt. A
            // change there belongs here too.
            const double rowEnd = g.frameLeft - leftOfDot(options) - 1.5;
            for (double y = firstY; y <= region.top; y += step)
                if (std::llround(y / step) % every == 0)
                    gridLabels += "(" + std::to_string(std::llround(y)) + ") " + num(rowEnd) +
                                  " " + num(g.toY(y) - s.label * 0.36) + " RL\n";
            gridLabels += "grestore\n";
            // Brings back black and the old line width before the stars are drawn.
            out += "grestore\n";
        }
        for (const TStars& star : stars) {
            // Stars exactly on the region's edge are kept. Skipping the others also matters beyond
            // the clip, as it keeps names of outside stars from reaching into the frame.
            if (options.regionKind && (star.x < region.left || star.x > region.right ||
                                       star.y < region.bottom || star.y > region.top))
                continue;
            const std::string at = num(g.toX(star.x)) + " " + num(g.toY(star.y));
            // D comes first even for a star without a name, as it resets LEFT; otherwise the
            // letter could land on the side chosen for the star before.
            out += at + " D";
            const std::string name = trimControl(star.name.view());
            if (!name.empty())
                out += " " + psString(name) + " " + at + " L";
            if (options.legend)
                if (const char letter = greekLetter(star.starType))
                    out += " (" + std::string(1, letter) + ") " + at + " G";
            out += '\n';
        }
        out += "grestore\n";
        // Outside the frame, so outside a region's clip.
        out += gridLabels;
        out += "0.5 setlinewidth " + frame + " rectstroke\n";
    }

    if (options.legend) {
        const double width = legendWidth(s);
        // Centred on the paper, not on the frame, which row labels may have pushed to the right.
        const double left = (g.paper.width - width) / 2;
        const double bottom = g.legendTop - legendHeight(s);
        const double line = s.legend * 1.5;
        out += "0.4 setlinewidth " + num(left) + " " + num(bottom) + " " + num(width) + " " +
               num(g.legendTop - bottom) + " rectstroke\n";
        out += "/SLHelvetica findfont " + num(s.legend) + " scalefont setfont\n";
        out += num(left + s.legend) + " " + num(g.legendTop - line) +
               " moveto (Greek letters: star-heat, 1 the coolest, 21 the hottest) show\n";
        for (int type = 1; type <= 21; ++type) {
            // Type 9 lands in column 1 of row 1. The + 2 in y steps over the heading's line, so
            // the last row sits four lines below the top, one font size above the box's lower
            // edge.
            const int column = (type - 1) % kLegendColumns;
            const int row = (type - 1) / kLegendColumns;
            const double x = left + s.legend + column * s.legend * 5;
            const double y = g.legendTop - line * (row + 2);
            out += "/Symbol findfont " + num(s.legend) + " scalefont setfont " + num(x) + " " +
                   num(y) + " moveto (" + std::string(1, kGreek[type - 1]) + ") show ";
            out += "/SLHelvetica findfont " + num(s.legend) + " scalefont setfont ( " +
                   std::to_string(type) + ") show\n";
        }
    }
    // restore undoes what the page defined and set since its save, and end closes the dictionary
    // that was opened before it.
    out += "restore\nend\nshowpage\n%%Trailer\n%%EOF\n";
    return out;
}

} // namespace starloom
