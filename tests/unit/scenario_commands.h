// Test helpers for the scenario parser: a command's typed form as text, a
// check that messages are valid UTF-8, and the checks of refused texts and of
// commands that must read back from their own source.
#pragma once

#include <gtest/gtest.h>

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

// The parser refuses `text` at `line`, with `fragment` in a message of one
// line of valid UTF-8.
inline void expectRefused(const std::string& text, int line, const char* fragment) {
    const scn::ParseResult r = scn::parseScenario(text);
    ASSERT_TRUE(r.error) << "accepted: " << text;
    EXPECT_EQ(r.error->line, line) << text << "\n  message: " << r.error->message;
    EXPECT_NE(r.error->message.find(fragment), std::string::npos)
        << text << "\n  message: " << r.error->message << "\n  wanted:  " << fragment;
    EXPECT_TRUE(validUtf8(r.error->message)) << text;
    EXPECT_EQ(r.error->message.find_first_of("\r\n"), std::string::npos) << text;
}

// A command parses again from its own source as the same command.
inline void expectReadsBack(const scn::Command& c) {
    const scn::ParseResult again = scn::parseScenario(c.source);
    ASSERT_FALSE(again.error) << c.source << ": " << again.error->message;
    ASSERT_EQ(again.commands.size(), 1u) << c.source;
    ASSERT_EQ(describe(again.commands[0]), describe(c)) << c.source;
    ASSERT_EQ(again.commands[0].args, c.args) << c.source;
}

// An error names a line of a file of `lines` lines, in one line of valid UTF-8.
inline void expectWellFormed(const scn::ParseError& e, int lines) {
    ASSERT_GE(e.line, 1);
    ASSERT_LE(e.line, lines);
    ASSERT_FALSE(e.message.empty());
    ASSERT_EQ(e.message.find_first_of("\r\n"), std::string::npos) << e.message;
    ASSERT_TRUE(validUtf8(e.message)) << e.message;
}

}  // namespace scn_test
