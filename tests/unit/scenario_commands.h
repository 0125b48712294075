// Test helpers for the scenario parser: a command's typed form as text, and a
// check that messages are valid UTF-8.
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/scenario/parse.h"

namespace scn_test {

inline std::string num(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// The typed form of a command, naming only the fields it set.
inline std::string describe(const scn::Command& c) {
    std::string s = c.name;
    auto field = [&](const char* key, const std::string& v) {
        if (!v.empty()) s += std::string(" ") + key + "=" + v;
    };
    field("path", c.path);
    if (c.hasPoint) s += " point=" + num(c.x) + "," + num(c.y);
    if (c.hasDelta) s += " dx=" + num(c.dx);
    field("word", c.word);
    field("left", c.left);
    if (c.name == "expect") s += std::string(" op=") + scn::opText(c.op);
    field("value", c.value);
    if (c.number != 0) s += " number=" + num(c.number);
    return s;
}

inline bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3
                : b >= 0xF0 && b < 0xF5                ? 4
                                                       : 0;
        if (n == 0 || i + n > s.size()) return false;
        unsigned cp = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = cp << 6 | (t & 0x3F);
        }
        const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
        i += n;
    }
    return true;
}

}  // namespace scn_test
