// Parser of scenario files: text in, validated commands out.
//
// The runner executes only what this accepts, so every command comes out with
// the right number of words, its sub-word checked and its numbers parsed and in
// range. What needs the stage (does a path exist, does a clip have that frame)
// is left to the runner.
//
// Lexing:
// - Lines end at '\n'; a '\r' at the end of a line is dropped (CRLF files). A
//   UTF-8 byte order mark at the very start of the file is skipped.
// - Every line, comments included, must be valid UTF-8 and free of control
//   characters (C0 except tab, DEL, C1, U+2028, U+2029); the error names the
//   column, counted in code points from 1.
// - Words are separated by spaces and tabs. A no-break space (U+00A0) or an
//   ideographic space (U+3000) outside quotes is an error: it looks like a
//   separator but is not one.
// - `"` opens a quoted text only at the start of a word and closes it at the
//   next `"`. There are no escapes, so a quoted text cannot hold a `"`. The
//   closing quote must end the word. An unterminated quote, or a `"` inside an
//   unquoted word, is an error. `""` is the empty text.
// - `#` outside quotes starts a comment wherever it stands, even inside a word:
//   `tap a#b` is `tap a`. A URL with a fragment must be quoted.
// - Command words are lower case and matched exactly.
//
// Numbers are plain decimals: an optional sign, digits, optionally a point and
// more digits ("-50", "300.6", "+20"). No exponent, no hex, no inf or nan, no
// ".5" or "5.". Coordinates are limited to 1e9 in magnitude.
//
// Paths are dot-separated steps: no empty step and no spaces. Only the first
// step may be `@CLASS`; a path cannot start with a digit, `+` or `-` (so it is
// never mistaken for a number). Steps are otherwise any UTF-8. A store KEY is
// one non-empty word without spaces; a WINDOW, CLASS or OPERATION also has no
// dot.
//
// `for` ... `end` repeats the lines between for each row of a table, with the
// row's values put in for `$NAME` (loops.h). Outside quotes and inside, `$`
// begins a variable and `$$` is a `$`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scn {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Contains };

// "==", "!=", "<", "<=", ">", ">=", "~"
const char* opText(Op op);

struct Command {
    int line = 0;                   // 1-based line in the file
    std::string source;             // the line as written, without comment and outer spaces;
                                    // from a loop, with its values in
    std::string where;              // from a loop: " (with NAME = VALUE from line L; ...)"
    std::string name;               // the command word: "tap", "expect", ...
    std::vector<std::string> args;  // the words after the command, quotes removed

    // The typed forms; a field not named by the command stays at its default.

    // tap, press, move, release, reveal, conceal, show, call, print: the PATH;
    // tree: the PATH, empty for the root; release: empty when lifted in place;
    // set: PATH.FIELD whole (at least two steps); open: the WINDOW class;
    // screenshot FILE PATH: the clip drawn alone (empty: the whole stage).
    std::string path;

    // press X Y, move X Y, release X Y.
    bool hasPoint = false;
    double x = 0, y = 0;

    // move +DX, move -DX: the signed distance along x.
    bool hasDelta = false;
    double dx = 0;

    // frames N (whole, 0..1000000), wait MS (0..100000000), show PATH FRAME
    // (whole, 1..1000000), music at MS (0..1e9); expect with <, <=, > or >=:
    // the VALUE as a number.
    double number = 0;

    // The sub-word or single argument:
    // app activate|deactivate; music complete|at;
    // video ready|loadfail|shown|showfail|reward|dismissed;
    // inter loaded|error|shown|dismissed|showfail;
    // share complete|closed|cancelled|failed; web complete|error|navigate;
    // unsupported ads|share|webview; setting NAME; store KEY; call OPERATION;
    // lang CODE; manufacturer TEXT; adimpl TEXT; screenshot FILE;
    // expect store KEY / expect count CLASS: the KEY or CLASS.
    std::string word;

    // setting VALUE; store true|false; set VALUE; web navigate URL;
    // expect VALUE (the right side, as written).
    std::string value;

    // expect LEFT as written: "store KEY", "count CLASS" (one space between),
    // or one word: a path with its field, "volume", "dialogs", a counter such as
    // "sounds.clicks" or "video.shows.since", ...
    std::string left;

    // expect OP. With `expect store KEY` only == and != are accepted, and VALUE
    // is true, false or absent. <, <=, > and >= need a numeric VALUE.
    Op op = Op::Eq;
};

struct ParseError {
    int line = 0;         // 1-based
    std::string message;  // one line of valid UTF-8, without the line number
};

struct ParseResult {
    // On an error: the commands read before it, for tools that list them. A
    // runner should refuse the whole file instead of running those.
    std::vector<Command> commands;
    std::optional<ParseError> error;
};

// Parses a whole file; stops at the first error.
ParseResult parseScenario(std::string_view text);

// "FILE:LINE: message"
std::string formatError(std::string_view file, const ParseError& e);

// The number syntax above as a double: one too small for a double reads as 0;
// nullopt if `text` is not one or is too large for a double. For the runner to
// compare values the way scenarios write them.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace scn
