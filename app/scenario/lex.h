// Lexing of one scenario line, shared by the command parser and the loops.
// The rules are those listed in parse.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scn {

// A fault in the line being read; the caller knows which line that is.
struct Bad {
    std::string message;
};

// A fault found on another line than the one being read (a loop's body is
// expanded at its end): the line is named with it.
struct BadLine {
    int line = 0;
    std::string message;
};

[[noreturn]] void fail(std::string message);

struct Word {
    std::string text;        // quotes removed
    std::size_t begin = 0;   // byte offset in the line, at the opening quote if quoted
    std::size_t end = 0;     // one past the last byte, the closing quote included
    bool quoted = false;
    bool comma = false;      // a `,` standing for itself (only when lexing with commas)
};

struct Lexed {
    std::vector<Word> words;
    std::string_view source;  // from the first word to the end of the last
};

// Checks the line's text and splits it into words. With `commas`, a `,` outside
// quotes ends a word and is a word of its own (the rows of a loop).
Lexed lexLine(std::string_view line, bool commas = false);

// 1-based column, in code points, of byte offset i in a line of valid UTF-8.
std::size_t columnOf(std::string_view line, std::size_t i);

// " at column N"
std::string at(std::size_t column);

// A word as messages echo it: in quotes, cut short after 40 code points.
std::string quoted(std::string_view w);

bool isBlank(char c);

}  // namespace scn
