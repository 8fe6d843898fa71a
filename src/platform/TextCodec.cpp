/*
 * Carries file names between bytes and QString so that bytes outside UTF-8 survive the trip.
 * fromPath decodes valid sequences and turns each byte it cannot decode into one lone low
 * surrogate; toPath turns those units back into the single bytes. onOneRow and holdsForeignBytes
 * look for the same units, to show them or to report them.
 */
#include "platform/TextCodec.h"

namespace starloom {

namespace {

// Byte 0xFF becomes U+DCFF. Well-formed UTF-16 has no low surrogate without a high one before it,
// so a lone one is free to stand for a byte.
constexpr char16_t kEscapedByte = 0xDC00; // + the byte, 0x80 .. 0xFF

// Looks at the value alone. The second half of a real pair can fall in the same range (U+1F480 is
// D83D DC80), so callers must rule out a pair first.
bool isEscapedByte(char16_t c) {
    return c >= kEscapedByte + 0x80 && c <= kEscapedByte + 0xFF;
}

} // namespace

QString onOneRow(QString name) {
    // The pair goes first; otherwise one CR LF break would show as two marks.
    name.replace(QStringLiteral("\r\n"), QStringLiteral("\u23CE"));
    name.replace(QLatin1Char('\n'), QChar(0x23CE));
    name.replace(QLatin1Char('\r'), QChar(0x23CE));
    QString shown;
    shown.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool paired = QChar::isLowSurrogate(c) && i > 0 && name[i - 1].isHighSurrogate();
        if (isEscapedByte(c) && !paired)
            shown += QStringLiteral("\\x") + QString::number(c - kEscapedByte, 16).toUpper();
        else
            shown += name[i];
    }
    return shown;
}

bool holdsForeignBytes(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isEscapedByte(name[i].unicode()) && !(i > 0 && name[i - 1].isHighSurrogate()))
            return true;
    return false;
}

#ifndef _WIN32
std::string toPath(const QString& path) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(path.size()));
    const auto put = [&](char32_t u) {
        if (u < 0x80) {
            bytes += static_cast<char>(u);
        } else if (u < 0x800) {
            bytes += static_cast<char>(0xC0 | (u >> 6));
            bytes += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            bytes += static_cast<char>(0xE0 | (u >> 12));
            bytes += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (u >> 18));
            bytes += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (u & 0x3F));
        }
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path[i].unicode();
        // Pairs are tested before escaped bytes, or the low half of U+1F480 would be written as
        // the bare byte 0x80.
        if (QChar::isHighSurrogate(c) && i + 1 < path.size() && path[i + 1].isLowSurrogate()) {
            put(QChar::surrogateToUcs4(c, path[i + 1].unicode()));
            ++i;
        } else if (isEscapedByte(c)) {
            bytes += static_cast<char>(c - kEscapedByte);
        } else if (QChar::isSurrogate(c)) {
            // A surrogate that is neither half of a pair nor an escaped byte has no UTF-8 form, so
            // the replacement character takes its place.
            put(0xFFFD);
        } else {
            put(c);
        }
    }
    return bytes;
}

QString fromPath(const std::string& path) {
    QString text;
    text.reserve(static_cast<qsizetype>(path.size()));
    const auto* b = reinterpret_cast<const unsigned char*>(path.data());
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = b[i];
        // Length 0 marks a byte that cannot start a sequence: 0x80 to 0xC1 and 0xF5 to 0xFF.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0                ? 3
                             : lead >= 0xF0 && lead < 0xF5                ? 4
                                                                          : 0;
        char32_t u = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // The length is checked against the end before the loop reads any following byte. E2 82 AC
        // passes and builds 0x2, 0x82, then 0x20AC.
        bool valid = length > 0 && i + length <= n;
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (b[i + k] & 0xC0) == 0x80;
            u = (u << 6) | (b[i + k] & 0x3F);
        }
        // No overlong forms, no encoded surrogates, nothing beyond U+10FFFF.
        if (valid && ((length == 3 && (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))) ||
                      (length == 4 && (u < 0x10000 || u > 0x10FFFF))))
            valid = false;
        if (!valid) {
            text += QChar(static_cast<char16_t>(kEscapedByte + lead));
            // Only the lead byte is consumed, so the next one is tried as a start of its own: E2
            // 82 41 gives U+DCE2, U+DC82 and "A".
            ++i;
            continue;
        }
        if (u >= 0x10000) {
            text += QChar(QChar::highSurrogate(u));
            text += QChar(QChar::lowSurrogate(u));
        } else {
            text += QChar(static_cast<char16_t>(u));
        }
        i += length;
    }
    return text;
}
#endif

} // namespace starloom
