// Splitting one scenario line into words, quoted texts and numbers.
#include "app/scenario/lex.h"

#include <utility>

namespace scn {

// Lexing works on one line at a time and keeps nothing between calls. lexLine first has the whole
// line checked as UTF-8 without control characters, so the word scan and the column counting can
// rely on whole sequences. Words own copies of their text, while the source stays a view into the
// caller's line. A fault leaves by throwing Bad through fail; the message carries a column counted
// in code points, and the line number is left to the caller.
void fail(std::string message) { throw Bad{std::move(message)}; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

namespace {

// Length of the valid UTF-8 sequence at s[i] (its code point in cp), or 0.
std::size_t utf8At(std::string_view s, std::size_t i, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned lead = byte(i);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t n;
    char32_t least;
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2. For C3
    // A9, cp starts as 3 and the loop below makes it (3 << 6) | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, cp = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // Keeps the loop from reading past the line when a sequence is cut off at its end.
    if (s.size() - i < n) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses a code point written in more bytes than it needs (E0 80 80 gives 0, under the least
    // of 0x800), the surrogates, and what a lead of F4 can reach beyond 10FFFF.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

std::string hex(unsigned v, int digits) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string s(static_cast<std::size_t>(digits), '0');
    for (int k = digits - 1; k >= 0; --k, v >>= 4) s[static_cast<std::size_t>(k)] = kHex[v & 0xF];
    return s;
}

void checkText(std::string_view line) {
    std::size_t col = 1;
    for (std::size_t i = 0; i < line.size(); ++col) {
        char32_t cp = 0;
        const std::size_t n = utf8At(line, i, cp);
        if (n == 0)
            fail("invalid UTF-8" + at(col) + " (byte 0x" +
                 hex(static_cast<unsigned char>(line[i]), 2) + ")");
        if ((cp < 0x20 && cp != '\t') || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 ||
            cp == 0x2029)
            fail("control character U+" + hex(cp, 4) + at(col));
        i += n;
    }
}

}  // namespace

// Counts the bytes that are not continuation bytes, so offset 2 in a line starting with a two-byte
// letter is column 2. An offset beyond the line counts up to its end.
std::size_t columnOf(std::string_view line, std::size_t i) {
    std::size_t col = 1;
    for (std::size_t k = 0; k < i && k < line.size(); ++k)
        if ((static_cast<unsigned char>(line[k]) & 0xC0) != 0x80) ++col;
    return col;
}

std::string at(std::size_t column) { return " at column " + std::to_string(column); }

Lexed lexLine(std::string_view line, bool commas) {
    checkText(line);
    Lexed out;
    const std::size_t n = line.size();
    // The end test comes first, because there is no line[i] to read at n.
    auto ends = [&](std::size_t i) {
        return i == n || isBlank(line[i]) || line[i] == '#' || (commas && line[i] == ',');
    };
    std::size_t i = 0, first = std::string_view::npos, end = 0;
    for (;;) {
        while (i < n && isBlank(line[i])) ++i;
        // A bare word also stops at a #, so a#b gives the word a and the rest is dropped here.
        if (i == n || line[i] == '#') break;
        if (first == std::string_view::npos) first = i;
        Word w;
        w.begin = i;
        if (commas && line[i] == ',') {
            w.text = ",";
            w.comma = true;
            ++i;
        } else if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                fail("unterminated quote" + at(columnOf(line, i)));
            w.text = line.substr(i + 1, close - i - 1);
            w.quoted = true;
            i = close + 1;
            if (!ends(i))
                fail("the closing quote" + at(columnOf(line, close)) +
                     " must end the word (there are no escapes)");
        } else {
            const std::size_t start = i;
            for (; !ends(i); ++i) {
                if (line[i] == '"')
                    fail("a quote inside a word" + at(columnOf(line, i)) +
                         " (a quote may only open a word)");
                const std::string_view rest = line.substr(i);
                if (rest.starts_with("\xC2\xA0") || rest.starts_with("\xE3\x80\x80"))
                    fail("a no-break or full-width space" + at(columnOf(line, i)) +
                         "; words are separated by ASCII spaces");
            }
            w.text = line.substr(start, i - start);
        }
        w.end = i;
        out.words.push_back(std::move(w));
        end = i;
    }
    // Outer blanks and a trailing comment are left out; a line without words keeps the default
    // empty source.
    if (first != std::string_view::npos) out.source = line.substr(first, end - first);
    return out;
}

std::string quoted(std::string_view w) {
    // Words echoed in messages never hold a quote or a control character; they
    // are cut on a code point boundary.
    constexpr std::size_t kMax = 40;
    std::size_t cut = 0, points = 0;
    while (cut < w.size() && points < kMax) {
        ++cut;
        while (cut < w.size() && (static_cast<unsigned char>(w[cut]) & 0xC0) == 0x80) ++cut;
        ++points;
    }
    std::string s = "\"";
    s += w.substr(0, cut);
    if (cut < w.size()) s += "...";
    s += '"';
    return s;
}

}  // namespace scn
