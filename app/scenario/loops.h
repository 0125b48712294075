// Loops over tables of values: `for NAME... in ROW, ROW, ...` ... `end`.
//
// Lines are fed in file order. Outside a loop a command line goes straight on;
// a loop is collected up to its `end` and then expanded, its body once a row
// with the row's values put in for `$NAME`. Faults are found as early as they
// can be: a body line that uses no variable is parsed when read, and a value
// that makes a bad command is reported at the body's line with the values that
// made it (and the rows they came from).
//
// - `for` is followed by one or more variable names (a letter or `_`, then
//   letters, digits, `_`), `in` and the rows, separated by commas. A row has a
//   value for each variable. A loop of one variable also takes a range `A..B`,
//   the whole numbers from A up to B (`1..0` has none).
// - A `for` line ending in `in` or `,` continues with more rows on the next.
// - `$NAME` or `${NAME}` in any word of a command, or in a row of an inner
//   loop, is the value of a variable of a loop around it; `$$` is a `$`. Any
//   other `$`, or a name no loop around gives, is an error.
// - `end` closes the innermost loop, which must hold a command. Loops nest
//   up to kMaxDepth deep; a file's loops repeat their bodies at most
//   kMaxRepeats times and give at most kMaxCommands commands in all.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scn {

constexpr int kMaxDepth = 4;
constexpr long long kMaxRepeats = 100'000;
constexpr long long kMaxCommands = 100'000;

// A command line with the values in.
struct LineOut {
    int line = 0;
    std::vector<std::string> words;  // quotes removed, `$$` made `$`
    std::string source;              // as written; inside a loop, with the values in
    std::string where;               // inside a loop: " (with NAME = VALUE from line L; ...)"
};

class Loops {
public:
    // Parses a command line; keeps it unless only checking. Throws Bad.
    using Emit = std::function<void(LineOut&& line, bool keep)>;

    explicit Loops(Emit emit);
    ~Loops();

    // The next line of the file. Throws Bad for a fault in it, BadLine for a
    // fault found on another line.
    void line(std::string_view text, int number);

    // After the last line: throws BadLine if a loop was left open.
    void finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace scn
