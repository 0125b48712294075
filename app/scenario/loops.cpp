// Expanding the `for` tables of a scenario file into the commands they stand for.
#include "app/scenario/loops.h"

#include <cstddef>
#include <utility>

#include "app/scenario/lex.h"

namespace scn {

namespace {

// Collects the lines of a loop into a tree of Node and Loop and, when the outermost end arrives,
// walks the tree and emits the body's commands with the values of each row. Loops::line is the
// entry: it routes text to addRows, openLoop, closeLoop or compileLine, depending on rowsGoOn and
// the first word. A variable is known by its slot: scope holds the names while reading, values the
// texts while expanding, and both are indexed alike. Lines must come in file order, with finish
// after the last, since the open loops and the scope carry over from line to line.
constexpr const char* kUsage = " (usage: for NAME... in ROW, ROW, ...)";

bool nameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool nameChar(char c) { return nameStart(c) || (c >= '0' && c <= '9'); }

// Also guards the names cut out of ${...}, which may hold any character up to the brace.
bool validName(std::string_view n) {
    if (n.empty() || !nameStart(n[0])) return false;
    for (char c : n)
        if (!nameChar(c)) return false;
    return true;
}

// A variable's position in the scope vector is its slot; forLine serves only the message about a
// name already taken.
struct Variable {
    std::string name;
    int forLine = 0;
};

// A part of a word: literal text, or the value of the variable in `slot`.
struct Piece {
    std::string text;
    // -1 marks literal text; otherwise an index into scope while compiling and into values while
    // expanding.
    int slot = -1;
};

// One word as written, its references to variables found.
struct Template {
    std::vector<Piece> pieces;
    std::string plain;  // the word when it has no reference (`$$` made `$`)
    bool refs = false;
    bool quoted = false;
    std::size_t begin = 0, end = 0;  // its bytes in the line
};

// Splits a word at its references. Only the first "visible" entries of scope can be found, which
// lets a row see the outer loops but not its own. With i in slot 0, b${i}x becomes the pieces b,
// slot 0 and x, while $$5 has no reference and becomes the plain text $5.
Template compile(const Word& w, std::string_view line, const std::vector<Variable>& scope,
                 std::size_t visible) {
    Template t;
    t.quoted = w.quoted;
    t.begin = w.begin;
    t.end = w.end;
    const std::string& s = w.text;
    // A quoted word begins at its opening quote and its text one byte later; without the 1, the
    // columns in messages would be one short.
    const std::size_t base = w.begin + (w.quoted ? 1 : 0);
    std::string literal;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] != '$') {
            literal += s[i++];
            continue;
        }
        const std::size_t col = columnOf(line, base + i);
        if (i + 1 < s.size() && s[i + 1] == '$') {
            literal += '$';
            i += 2;
            continue;
        }
        std::size_t from = i + 1, to, next;
        if (from < s.size() && s[from] == '{') {
            ++from;
            to = s.find('}', from);
            if (to == std::string::npos) fail("${ without its }" + at(col));
            next = to + 1;
        } else {
            // A bare name takes as many name characters as follow, so $ab is the variable ab;
            // braces can end it earlier, as in ${a}b.
            for (to = from; to < s.size() && nameChar(s[to]);) ++to;
            next = to;
        }
        const std::string_view name = std::string_view(s).substr(from, to - from);
        if (!validName(name))
            fail("a $ begins a variable, $NAME or ${NAME}" + at(col) + " (write $$ for a $)");
        int slot = -1;
        // k is unsigned, so it is compared with 0 before it is lowered and runs from visible - 1
        // down to 0.
        for (std::size_t k = visible; k-- > 0;)
            if (scope[k].name == name) {
                slot = static_cast<int>(k);
                break;
            }
        if (slot < 0)
            fail("no variable $" + std::string(name) + " here" + at(col) +
                 (visible == 0 ? " (a for gives its variables to the lines up to its end)" : ""));
        if (!literal.empty()) t.pieces.push_back({std::move(literal), -1});
        // A string's contents after a move are unspecified, so it is emptied before the next
        // literal is gathered.
        literal.clear();
        t.pieces.push_back({"", slot});
        t.refs = true;
        i = next;
    }
    if (t.refs) {
        if (!literal.empty()) t.pieces.push_back({std::move(literal), -1});
    } else {
        t.plain = std::move(literal);
    }
    return t;
}

// The values must already reach the slots named by the pieces; repeat fills a loop's slots before
// its body is expanded.
std::string expand(const Template& t, const std::vector<std::string>& values) {
    if (!t.refs) return t.plain;
    std::string s;
    for (const Piece& p : t.pieces) s += p.slot < 0 ? p.text : values[static_cast<std::size_t>(p.slot)];
    return s;
}

// A word with values in, written so that it lexes back to the same text.
std::string render(const std::string& text, bool quoted) {
    std::string s;
    for (char c : text) {
        s += c;
        // A lone $ would be read as the start of a reference.
        if (c == '$') s += '$';
    }
    // Quotes stay where the word had them and are added where the value would otherwise vanish, be
    // split or be refused: an empty text, blanks, a # or the two wide spaces.
    const bool quote = quoted || text.empty() ||
                       text.find_first_of(" \t#") != std::string::npos ||
                       text.find("\xC2\xA0") != std::string::npos ||
                       text.find("\xE3\x80\x80") != std::string::npos;
    return quote ? '"' + s + '"' : s;
}

// The limit counts bytes here; a longer value goes through quoted, which cuts by code points.
std::string shown(const std::string& v) {
    const bool plain = !v.empty() && v.size() <= 40 && v.find_first_of(" \t") == std::string::npos;
    return plain ? v : quoted(v);
}

// A range A..B of whole numbers; throws Bad if `text` is not one.
void range(const std::string& text, long long& a, long long& b) {
    auto number = [](std::string_view s, long long& v) {
        // Nine digits keep a value below 10^9, so neither v nor the a - 1 below can overflow.
        if (s.empty() || s.size() > 9) return false;
        v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        return true;
    };
    const std::size_t dots = text.find("..");
    if (dots == std::string::npos || !number(std::string_view(text).substr(0, dots), a) ||
        !number(std::string_view(text).substr(dots + 2), b))
        fail("for: " + quoted(text) +
             " is not a range A..B of whole numbers (up to 9 digits each)");
    // b equal to a - 1 passes as an empty range: 1..0 and 5..4 repeat nothing, while 5..3 is
    // refused.
    if (b < a - 1)
        fail("for: the range " + quoted(text) + " counts down (ranges count up; 1..0 is empty)");
}

struct CommandLine {
    int line = 0;
    std::string source;  // as written
    std::size_t offset = 0;  // of the source in the line
    std::vector<Template> words;
    bool refs = false;
};

struct Row {
    int line = 0;
    std::vector<Template> values;
    // The single value is a text A..B, which run takes apart once its references have values.
    bool range = false;
};

// Node owns a Loop and Loop holds Nodes, so one of them has to be declared ahead.
struct Loop;

// A line of a loop's body: a command or an inner loop.
struct Node {
    CommandLine command;
    // Set for an inner loop, whose command then stays empty; null for a command line.
    std::unique_ptr<Loop> loop;
};

struct Loop {
    int line = 0;
    std::vector<std::string> names;
    // Name k of this loop has the slot firstSlot + k; the slots below belong to the loops around
    // it.
    std::size_t firstSlot = 0;
    std::vector<Row> rows;
    std::vector<Node> body;
};

// Decides before lexing, because lexLine must be told whether commas count. The word has to end
// there, so "format" is not taken for "for".
bool startsWithWord(std::string_view text, std::string_view word) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (text.substr(i, word.size()) != word) return false;
    i += word.size();
    return i == text.size() || isBlank(text[i]) || text[i] == '#';
}

// Quotes turn a keyword into data: a quoted "in" or "end" is an ordinary value.
bool isWord(const Word& w, std::string_view text) { return !w.quoted && !w.comma && w.text == text; }

}  // namespace

struct Loops::State {
    Emit emit;
    // Owns the whole tree of the outermost loop. The pointers in open lead into it, innermost
    // last, and stay valid as bodies grow because each Loop has its own allocation.
    std::unique_ptr<Loop> top;
    std::vector<Loop*> open;
    std::vector<Variable> scope;
    bool rowsGoOn = false;  // the last line of a `for` ended in `in` or `,`
    // Both count over all loops of the file and are not reset when one closes.
    long long repeats = 0, commands = 0;
    std::vector<std::string> values;  // by slot, while expanding

    CommandLine compileLine(const Lexed& l, std::string_view text, int number) const {
        CommandLine c;
        c.line = number;
        c.source = std::string(l.source);
        // The source is a view into text, so the distance between the two pointers is the width of
        // the leading blanks. This needs a line that has words.
        c.offset = static_cast<std::size_t>(l.source.data() - text.data());
        for (const Word& w : l.words) {
            c.words.push_back(compile(w, text, scope, scope.size()));
            c.refs = c.refs || c.words.back().refs;
        }
        return c;
    }

    // Copies the text between words as written and replaces only the words with references. For "
    // tap b$n" with n = 7, the offset is 2, the words lie at 0..3 and 4..7 of the source, and the
    // result is "tap b7".
    LineOut lineOut(const CommandLine& c) const {
        LineOut out;
        out.line = c.line;
        for (const Template& t : c.words) out.words.push_back(expand(t, values));
        if (!c.refs) {
            out.source = c.source;
            return out;
        }
        std::size_t pos = 0;
        for (std::size_t k = 0; k < c.words.size(); ++k) {
            const Template& t = c.words[k];
            const std::size_t b = t.begin - c.offset, e = t.end - c.offset;
            out.source += c.source.substr(pos, b - pos);
            out.source += t.refs ? render(out.words[k], t.quoted) : c.source.substr(b, e - b);
            pos = e;
        }
        return out;
    }

    void openLoop(const Lexed& l, std::string_view text, int number) {
        if (open.size() >= static_cast<std::size_t>(kMaxDepth))
            fail("for: loops nest at most " + std::to_string(kMaxDepth) + " deep");
        auto loop = std::make_unique<Loop>();
        loop->line = number;
        loop->firstSlot = scope.size();
        std::size_t i = 1;
        for (; i < l.words.size() && !isWord(l.words[i], "in"); ++i) {
            const Word& w = l.words[i];
            if (w.comma || w.quoted || !validName(w.text))
                fail("for: " + quoted(w.text) + at(columnOf(text, w.begin)) +
                     " is not a variable name (a letter or _, then letters, digits or _)");
            for (const std::string& n : loop->names)
                if (n == w.text) fail("for: the variable " + n + " is named twice");
            for (const Variable& v : scope)
                if (v.name == w.text)
                    fail("for: " + v.name + " is already a variable of the for at line " +
                         std::to_string(v.forLine));
            loop->names.push_back(w.text);
        }
        if (loop->names.empty()) fail(std::string("for: missing NAME") + kUsage);
        if (i == l.words.size()) fail(std::string("for: missing in") + kUsage);
        // Taken before the move, so the loop can still be reached once its parent owns it.
        Loop* raw = loop.get();
        if (open.empty()) {
            top = std::move(loop);
        } else {
            open.back()->body.push_back(Node{{}, std::move(loop)});
        }
        open.push_back(raw);
        addRows(*raw, l.words, i + 1, text, number);
        // Pushed in the order of the names, which gives them the slots that repeat writes to.
        for (const std::string& n : raw->names) scope.push_back({n, number});
    }

    void addRows(Loop& loop, const std::vector<Word>& words, std::size_t from,
                 std::string_view text, int number) {
        std::vector<const Word*> row;
        for (std::size_t k = from; k < words.size(); ++k) {
            if (!words[k].comma) {
                row.push_back(&words[k]);
                continue;
            }
            if (row.empty()) fail("for: an empty row" + at(columnOf(text, words[k].begin)));
            addRow(loop, row, text, number);
            row.clear();
        }
        if (!row.empty()) addRow(loop, row, text, number);
        // The row is still empty after a final comma or when nothing followed "in", so the next
        // line with words holds more rows.
        rowsGoOn = row.empty();
    }

    void addRow(Loop& loop, const std::vector<const Word*>& words, std::string_view text,
                int number) {
        Row r;
        r.line = number;
        // On a continued line the loop's own names are already in scope; stopping at firstSlot
        // hides them, since they have no value while a row is worked out.
        for (const Word* w : words) r.values.push_back(compile(*w, text, scope, loop.firstSlot));
        const Word& first = *words.front();
        // Only the text as written counts: quotes make a value with two dots an ordinary one, and
        // a variable whose value holds two dots does not make a range.
        const bool rangeLike = words.size() == 1 && !first.quoted &&
                               first.text.find("..") != std::string::npos;
        const std::size_t n = loop.names.size();
        if (rangeLike && n == 1) {
            r.range = true;
            long long a = 0, b = 0;
            // A range without references is checked while its own line is being read; the bounds
            // are dropped and run reads them again.
            if (!r.values[0].refs) range(r.values[0].plain, a, b);
        } else if (words.size() != n) {
            std::string names;
            for (const std::string& name : loop.names) names += (names.empty() ? "" : " ") + name;
            fail("for: the row" + at(columnOf(text, first.begin)) + " has " +
                 std::to_string(words.size()) + (words.size() == 1 ? " value" : " values") +
                 " for " + std::to_string(n) + (n == 1 ? " variable (" : " variables (") + names + ")" +
                 (rangeLike ? "; a range fills a loop of one variable" : ""));
        }
        loop.rows.push_back(std::move(r));
    }

    void closeLoop(const Lexed& l) {
        if (l.words.size() > 1) fail("end: unexpected " + quoted(l.words[1].text) + " (usage: end)");
        if (open.empty()) fail("end without a for");
        Loop* loop = open.back();
        if (loop->body.empty())
            fail("end: the for at line " + std::to_string(loop->line) + " repeats nothing");
        open.pop_back();
        // Drops the closing loop's names, so a later loop may use them again and gets the same
        // slots.
        scope.resize(loop->firstSlot);
        if (!open.empty()) return;
        // Taken out of top, so the tree is freed when the expansion ends, also when it ends by a
        // throw.
        const std::unique_ptr<Loop> done = std::move(top);
        run(*done, "", done->line);
    }

    void run(const Loop& loop, const std::string& outer, int topLine) {
        for (const Row& r : loop.rows) {
            std::vector<std::string> row;
            // Inner rows are expanded anew in each round of the outer loop, because their values
            // may depend on it. The copies in row let repeat change or resize values.
            for (const Template& t : r.values) row.push_back(expand(t, values));
            if (!r.range) {
                repeat(loop, row, r.line, outer, topLine);
                continue;
            }
            long long a = 0, b = 0;
            try {
                range(row[0], a, b);
            } catch (const Bad& e) {
                // Only a range with references can fail here, as addRow checked the others. The
                // row's line is named because the line being read is the outermost end.
                throw BadLine{r.line, e.message + (outer.empty() ? "" : " (with " + outer + ")")};
            }
            // A range such as 1..999999999 is stopped by the cap in repeat, not by this loop.
            for (long long v = a; v <= b; ++v) repeat(loop, {std::to_string(v)}, r.line, outer, topLine);
        }
    }

    void repeat(const Loop& loop, const std::vector<std::string>& row, int rowLine,
                const std::string& outer, int topLine) {
        if (++repeats > kMaxRepeats)
            throw BadLine{topLine, "for: the loops repeat more than " + std::to_string(kMaxRepeats) +
                                       " times (keeps runs bounded)"};
        // values grows and does not shrink; slots left over from an earlier loop are overwritten
        // before a body reads them.
        if (values.size() < loop.firstSlot + row.size()) values.resize(loop.firstSlot + row.size());
        std::string where = outer;
        for (std::size_t k = 0; k < row.size(); ++k) {
            values[loop.firstSlot + k] = row[k];
            where += (k == 0 ? (outer.empty() ? "" : "; ") : ", ") + loop.names[k] + " = " + shown(row[k]);
        }
        where += " from line " + std::to_string(rowLine);
        for (const Node& node : loop.body) {
            if (node.loop) {
                run(*node.loop, where, topLine);
                continue;
            }
            if (++commands > kMaxCommands)
                throw BadLine{topLine, "for: the loops give more than " + std::to_string(kMaxCommands) +
                                           " commands (keeps runs bounded)"};
            LineOut out = lineOut(node.command);
            out.where = " (with " + where + ")";
            try {
                emit(std::move(out), true);
            } catch (const Bad& e) {
                // Names the body's line, with the values that led to the fault.
                throw BadLine{node.command.line, e.message + " (with " + where + ")"};
            }
        }
    }
};

Loops::Loops(Emit emit) : s_(std::make_unique<State>()) { s_->emit = std::move(emit); }

Loops::~Loops() = default;

void Loops::line(std::string_view text, int number) {
    State& s = *s_;
    if (s.rowsGoOn) {
        const Lexed l = lexLine(text, true);
        // Blank and comment lines may stand between the rows.
        if (l.words.empty()) return;
        // A bare for or end here means the rows stopped after a comma; in quotes, either word can
        // still be the first value of a row.
        if (isWord(l.words[0], "for") || isWord(l.words[0], "end"))
            fail("for: the rows of the for at line " + std::to_string(s.open.back()->line) +
                 " go on after its last comma, but this line begins with " + l.words[0].text);
        s.addRows(*s.open.back(), l.words, 0, text, number);
        return;
    }
    if (startsWithWord(text, "for")) return s.openLoop(lexLine(text, true), text, number);
    const Lexed l = lexLine(text);
    if (l.words.empty()) return;
    if (isWord(l.words[0], "end")) return s.closeLoop(l);
    CommandLine c = s.compileLine(l, text, number);
    // Without an open loop the scope is empty, so compile has already refused any $NAME.
    if (s.open.empty()) return s.emit(s.lineOut(c), true);
    if (!c.refs) s.emit(s.lineOut(c), false);  // a fault that no value causes is named now
    s.open.back()->body.push_back(Node{std::move(c), nullptr});
}

void Loops::finish() {
    State& s = *s_;
    if (s.open.empty()) return;
    // With several loops open, the innermost one is named.
    const int line = s.open.back()->line;
    if (s.rowsGoOn)
        throw BadLine{line,
                      "for: the file ends while its rows go on (a line that ends in , or in "
                      "continues them)"};
    throw BadLine{line, "for: no end before the file ends"};
}

}  // namespace scn
