/*
 * Checks that plainFileName turns arbitrary proposed text and an extension into one plain file
 * name. The table rows fix the exact result, and expectPlain then holds the same name against
 * general rules on length, separators, control characters and device names, so a row whose
 * expected name itself broke a rule would fail too.
 */
#include "util/FileNames.h"

#include <gtest/gtest.h>

#include <string>

using namespace starloom;

namespace {

// What a plain name never holds, whatever it was made from.
void expectPlain(const std::string& name, const std::string& from) {
    EXPECT_FALSE(name.empty()) << from;
    EXPECT_LE(name.size(), kMaxProposedName) << from;
    EXPECT_EQ(name.find(".."), std::string::npos) << from;
    EXPECT_NE(name.front(), '.') << from;
    EXPECT_NE(name.front(), ' ') << from;
    for (const char c : name) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would count as below
        // 0x20 without this cast.
        const auto u = static_cast<unsigned char>(c);
        EXPECT_FALSE(u < 0x20 || u == 0x7F) << from;
        EXPECT_EQ(std::string("/\\<>:\"|?*").find(c), std::string::npos) << from;
    }
    // Asked with the extension still on, since an extension does not free a device name, as the
    // con.txt row shows.
    EXPECT_FALSE(isReservedDeviceName(name)) << from;
}

} // namespace

TEST(FileNames, HostileProposalsBecomePlainNames) {
    // In "../../x/$(id).png" the leading dots go, each slash becomes an underscore, the inner pair
    // of dots shrinks to one, and the extension is not doubled: "_._x_$(id).png". Where nothing is
    // left, as with "..", the stem becomes "map".
    const struct {
        std::string proposed;
        const char* extension;
        std::string name;
    } cases[] = {
        {"galaxy", "map", "galaxy.map"},
        {"galaxy.map", "map", "galaxy.map"},
        {"galaxy.MAP", "map", "galaxy.map"},
        {"v1.5_galaxy", "png", "v1.5_galaxy.png"},
        {"", "map", "map.map"},
        {"../../../../../../home/USER/.bashrc", "map", "_._._._._._home_USER_.bashrc.map"},
        {"../../x/$(id).png", "png", "_._x_$(id).png"},
        {"..\\..\\Windows\\win.ini", "map", "_._Windows_win.ini.map"},
        {"C:\\Users\\me\\x", "map", "C__Users_me_x.map"},
        {"/etc/passwd", "map", "_etc_passwd.map"},
        {"..", "map", "map.map"},
        {"...", "png", "map.png"},
        {".hidden", "map", "hidden.map"},
        {"  .. . name", "map", "name.map"},
        {"name. . .", "map", "name.map"},
        {"a<b>c:d\"e|f?g*h", "map", "a_b_c_d_e_f_g_h.map"},
        {"tab\there\nnew\rline\x7f" "del", "map", "tabherenewlinedel.map"},
        {"c1\xC2\x85" "control", "map", "c1control.map"},
        {"CON", "map", "_CON.map"},
        {"con.txt", "map", "_con.txt.map"},
        {"COM1", "png", "_COM1.png"},
        {"lpt9", "map", "_lpt9.map"},
        {"COM0", "map", "COM0.map"},
        {"Com\xC2\xB9", "map", "_Com\xC2\xB9.map"},
        {"NUL ", "map", "_NUL.map"},
        {"CONSOLE", "map", "CONSOLE.map"},
        {"COM10", "map", "COM10.map"},
        {"Stra\xC3\x9F" "e \xE6\x98\x9F", "map", "Stra\xC3\x9F" "e \xE6\x98\x9F.map"},
        {"x.map.", "map", "x.map"},
    };
    for (const auto& c : cases) {
        const std::string name = plainFileName(c.proposed, c.extension);
        EXPECT_EQ(name, c.name) << c.proposed;
        expectPlain(name, c.proposed);
    }
}

// A long proposal is cut to the limit with its extension, never inside a
// character; a cut that ends in dots or blanks loses them too.
TEST(FileNames, LongProposalsKeepTheLimit) {
    // The rows leave 196 bytes for the stem beside the four of ".map". The star takes three bytes:
    // after 193 letters it ends at 196 and stays, after 194 or 195 it would pass the limit and
    // goes whole. In the last row the cut falls right behind " .", which is then dropped, leaving
    // 194 letters.
    const struct {
        std::string proposed;
        std::string name;
    } cases[] = {
        {std::string(300, 'a'), std::string(196, 'a') + ".map"},
        {std::string(195, 'a') + "\xE6\x98\x9F", std::string(195, 'a') + ".map"},
        {std::string(194, 'a') + "\xE6\x98\x9F", std::string(194, 'a') + ".map"},
        {std::string(193, 'a') + "\xE6\x98\x9F", std::string(193, 'a') + "\xE6\x98\x9F.map"},
        {std::string(194, 'a') + " .b" + std::string(50, 'c'), std::string(194, 'a') + ".map"},
    };
    for (const auto& c : cases) {
        const std::string name = plainFileName(c.proposed, "map");
        // The size is enough to tell the rows apart, as no two proposals here are equally long.
        EXPECT_EQ(name, c.name) << c.proposed.size();
        expectPlain(name, c.proposed);
    }
}
