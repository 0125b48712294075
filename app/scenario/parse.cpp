// Parsing scenario lines into checked commands, each error naming its line.
#include "app/scenario/parse.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "app/scenario/lex.h"
#include "app/scenario/loops.h"

namespace scn {

namespace {

// Reads a whole scenario into a list of commands, stopping at the first fault. parseScenario cuts
// the text into numbered lines and feeds them to a Loops, which calls back with finished command
// lines. parseCommand looks the name up in kCommands and lets a LineParser check the arguments and
// fill the fields of the Command. A fault travels as Bad, which gets the number of the line being
// read, or as BadLine, which brings its own; both become the error in the result. A line in a
// loop's body may be parsed many times, so parsing touches nothing but its own Command.
constexpr double kMaxCoord = 1e9;
// These caps are also spelled out in the error texts, such as "1000000 frames", so a change here
// needs one there.
constexpr long long kMaxFrames = 1'000'000;
constexpr double kMaxWait = 100'000'000;
constexpr long long kMaxFrameNumber = 1'000'000;
constexpr double kMaxMusicPos = 1e9;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One optional sign, digits, then optionally a point with digits after it: -12.5 and +3 pass,
// while .5, 5., 1e3 and an empty text do not.
bool decimalSyntax(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t intStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i == intStart) return false;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        if (i == fracStart) return false;
    }
    return i == s.size();
}

// Compares with max after each digit, so v stays below ten times max plus 10 and even a very long
// text cannot overflow it. Leading zeros are allowed: 007 is 7.
std::optional<long long> wholeNumber(std::string_view s, long long max) {
    if (s.empty()) return std::nullopt;
    long long v = 0;
    for (char c : s) {
        if (!isDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > max) return std::nullopt;
    }
    return v;
}

// Looks only at the first character. checkPath refuses the same starts, so a word cannot be both a
// path and the beginning of a point.
bool startsLikeNumber(std::string_view w) {
    return !w.empty() && (isDigit(w[0]) || w[0] == '+' || w[0] == '-' || w[0] == '.');
}

// Lets a file with CRLF line ends read like one with LF; a single CR is taken off.
std::string_view trimCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

struct Usage {
    const char* name;
    const char* usage;
};

// The parse of one command line, words already lexed.
class LineParser {
public:
    LineParser(Command& c, const char* usage) : c_(c), usage_(usage) {}

    void run();

private:
    Command& c_;
    const char* usage_;

    std::size_t count() const { return c_.args.size(); }

    [[noreturn]] void bad(const std::string& what) const { fail(c_.name + ": " + what); }

    std::string usageHint() const { return std::string(" (usage: ") + usage_ + ")"; }

    // Makes sure the argument is there before handing it out, so the handlers call it ahead of
    // reading args directly. An empty quoted word counts as present.
    const std::string& need(std::size_t i, const char* what) const {
        if (i >= count()) bad(std::string("missing ") + what + usageHint());
        return c_.args[i];
    }

    // Names the first word too many: with n = 1 that is args[1], the second argument.
    void noMoreThan(std::size_t n) const {
        if (count() > n) bad("unexpected " + quoted(c_.args[n]) + usageHint());
    }

    // The list for the message grows while the options are compared, so it is complete only when
    // none of them matched.
    const std::string& choose(std::size_t i, const char* what,
                              std::initializer_list<const char*> options) const {
        const std::string& w = need(i, what);
        std::string list;
        for (const char* o : options) {
            if (w == o) return w;
            list += list.empty() ? " (one of " : ", ";
            list += o;
        }
        bad("unknown " + std::string(what) + " " + quoted(w) + list + ")");
    }

    // Returns the number of steps.
    std::size_t checkPath(const std::string& p, const char* what) const {
        if (p.empty()) bad(std::string("empty ") + what);
        if (p.find_first_of(" \t") != std::string::npos)
            bad(std::string(what) + " " + quoted(p) + " has a space");
        if (startsLikeNumber(p))
            bad(std::string(what) + " " + quoted(p) +
                " cannot start with a digit, sign or dot");
        // In @Main.ok.x the steps are @Main, ok and x, so 3 is returned. Two dots in a row or a
        // dot at the end leave an empty step, which is refused.
        std::size_t steps = 0, start = 0;
        for (;;) {
            const std::size_t dot = p.find('.', start);
            const std::string_view step =
                std::string_view(p).substr(start, dot == std::string::npos ? dot : dot - start);
            if (step.empty()) bad(std::string(what) + " " + quoted(p) + " has an empty step");
            if (step[0] == '@') {
                if (steps > 0)
                    bad(std::string(what) + " " + quoted(p) + ": @CLASS may only start a path");
                if (step.size() == 1)
                    bad(std::string(what) + " " + quoted(p) + ": @ needs a class name");
            }
            ++steps;
            if (dot == std::string::npos) return steps;
            start = dot + 1;
        }
    }

    // A class name, operation or key: one non-empty word without spaces
    // (and without dots unless allowDots).
    const std::string& name(std::size_t i, const char* what, bool allowDots = false) const {
        const std::string& w = need(i, what);
        if (w.empty()) bad(std::string("empty ") + what);
        if (w.find_first_of(" \t") != std::string::npos)
            bad(std::string(what) + " " + quoted(w) + " has a space");
        if (!allowDots && w.find('.') != std::string::npos)
            bad(std::string(what) + " " + quoted(w) + " has a dot");
        return w;
    }

    double coordinate(const std::string& w, const char* what) const {
        if (!decimalSyntax(w))
            bad(std::string("expected a number for ") + what + ", got " + quoted(w) +
                " (plain decimals such as -12.5)");
        const std::optional<double> v = parseDecimal(w);
        // A well-formed number has no value when it is too large for a double, so that case is
        // reported as out of range too.
        if (!v || std::fabs(*v) > kMaxCoord)
            bad(std::string(what) + " " + quoted(w) + " is out of range (beyond 1e9 in magnitude)");
        return *v;
    }

    // A non-negative number of milliseconds up to max.
    double millis(const std::string& w, double max, const char* maxText) const {
        if (!decimalSyntax(w))
            bad("expected a number of milliseconds, got " + quoted(w));
        const std::optional<double> v = parseDecimal(w);
        // The sign is tested on the value and not on the text, so -0 passes as 0.
        if (v && *v < 0) bad("expected a number of milliseconds from 0, got " + quoted(w));
        // After the syntax check, no value can only mean a number too large for a double, which is
        // over any cap.
        if (!v || *v > max)
            bad(quoted(w) + " is over the cap of " + maxText + " ms (keeps runs bounded)");
        return *v;
    }

    // The path is stored before it is checked; when the check throws, parseCommand's Command is
    // lost with it, so a bad path does not get out.
    void path(std::size_t i) {
        c_.path = need(i, "PATH");
        checkPath(c_.path, "path");
    }

    // Reads two words without asking whether they exist; both callers have tested that count() is
    // 2.
    void point(std::size_t i) {
        c_.hasPoint = true;
        c_.x = coordinate(c_.args[i], "X");
        c_.y = coordinate(c_.args[i + 1], "Y");
    }

    // press / release with one or two words: a PATH or X Y.
    void pathOrPoint() {
        noMoreThan(2);
        // Only the first word decides. "10 x" is taken as a point and fails on Y, while "btn 10"
        // is taken as a path and fails on the extra word.
        if (count() == 2 && startsLikeNumber(c_.args[0])) return point(0);
        if (count() == 1 && startsLikeNumber(c_.args[0]))
            bad("a single number is not a place; give X Y or a PATH" + usageHint());
        path(0);
        noMoreThan(1);
    }

    // With two words a sign belongs to the coordinate, so "+5 3" is the point 5, 3. A lone +5 sets
    // dx to 5, and a lone 5 is refused because it could be half of a point.
    void move() {
        noMoreThan(2);
        const std::string& w = need(0, "PATH, X Y or +DX/-DX");
        if (count() == 2 && startsLikeNumber(w)) return point(0);
        if (count() == 1 && startsLikeNumber(w)) {
            if (w[0] != '+' && w[0] != '-')
                bad("one number moves along x and needs a sign (+DX or -DX); give X Y for a "
                    "point" + usageHint());
            c_.hasDelta = true;
            c_.dx = coordinate(w, "DX");
            return;
        }
        path(0);
        noMoreThan(1);
    }

    void expect();
};

// The names tested here must match those in kCommands: one that stands only in the table ends in
// the last branch, and one that stands only here is not reached.
void LineParser::run() {
    const std::string& n = c_.name;
    if (n == "start" || n == "restart" || n == "mark" || n == "keys") {
        noMoreThan(0);
    } else if (n == "lang" || n == "manufacturer" || n == "adimpl") {
        // Uses need and not name, so the text may hold blanks or be empty when it is quoted.
        c_.word = need(0, n == "lang" ? "CODE" : "TEXT");
        noMoreThan(1);
    } else if (n == "unsupported") {
        c_.word = choose(0, "service", {"ads", "share", "webview"});
        noMoreThan(1);
    } else if (n == "setting") {
        c_.word = choose(0, "setting", {"webHost", "appStoreHost", "appStoreId", "playHost",
                                        "packageId", "interstitialAndroid", "interstitialIos",
                                        "rewardedUnit", "appId"});
        c_.value = need(1, "VALUE");
        noMoreThan(2);
    } else if (n == "store") {
        // Keys may have dots, unlike window classes and operations.
        c_.word = name(0, "KEY", true);
        c_.value = choose(1, "value", {"true", "false"});
        noMoreThan(2);
    } else if (n == "set") {
        c_.path = need(0, "PATH.FIELD");
        // A path of one step has no field: "set x 1" is refused, while "set x.y 1" has two steps
        // and passes.
        if (checkPath(c_.path, "PATH.FIELD") < 2)
            bad("expected PATH.FIELD, got " + quoted(c_.path) + " (no field)");
        c_.value = need(1, "VALUE");
        noMoreThan(2);
    } else if (n == "frames") {
        const std::string& w = need(0, "N");
        noMoreThan(1);
        // Digits are tested first, so the only reason left for wholeNumber to give nothing is a
        // number over the cap.
        if (w.empty() || w.find_first_not_of("0123456789") != std::string::npos)
            bad("expected a whole number, got " + quoted(w));
        const std::optional<long long> v = wholeNumber(w, kMaxFrames);
        if (!v) bad(quoted(w) + " is over the cap of 1000000 frames (keeps runs bounded)");
        c_.number = static_cast<double>(*v);
    } else if (n == "wait") {
        const std::string& w = need(0, "MS");
        noMoreThan(1);
        c_.number = millis(w, kMaxWait, "100000000");
    } else if (n == "open") {
        // A window is given by one class name and not by a path, so a dot is refused.
        c_.path = name(0, "WINDOW");
        noMoreThan(1);
    } else if (n == "tap" || n == "reveal" || n == "conceal" || n == "print") {
        path(0);
        noMoreThan(1);
    } else if (n == "press") {
        // pathOrPoint alone would speak only of a missing PATH; asking here first lets the message
        // offer both forms.
        need(0, "PATH or X Y");
        pathOrPoint();
    } else if (n == "release") {
        // A release without words is complete as it stands and sets neither a path nor a point.
        if (count() > 0) pathOrPoint();
    } else if (n == "move") {
        move();
    } else if (n == "show") {
        path(0);
        const std::string& w = need(1, "FRAME");
        noMoreThan(2);
        const std::optional<long long> v = wholeNumber(w, kMaxFrameNumber);
        // Zero passes wholeNumber, so the lower bound needs its own test. No value means a
        // character that is not a digit or a number over the cap, and a single message covers all
        // of these.
        if (!v || *v < 1) bad("expected a frame number from 1 to 1000000, got " + quoted(w));
        c_.number = static_cast<double>(*v);
    } else if (n == "call") {
        path(0);
        c_.word = name(1, "OPERATION");
        noMoreThan(2);
    } else if (n == "app") {
        c_.word = choose(0, "notification", {"activate", "deactivate"});
        noMoreThan(1);
    } else if (n == "music") {
        c_.word = choose(0, "notification", {"complete", "at"});
        // Only "at" carries a time; after "complete" a further word is refused.
        if (c_.word == "at") {
            const std::string& w = need(1, "MS");
            noMoreThan(2);
            c_.number = millis(w, kMaxMusicPos, "1000000000");
        } else {
            noMoreThan(1);
        }
    } else if (n == "video") {
        c_.word = choose(0, "notification",
                         {"ready", "loadfail", "shown", "showfail", "reward", "dismissed"});
        noMoreThan(1);
    } else if (n == "inter") {
        c_.word = choose(0, "notification", {"loaded", "error", "shown", "dismissed", "showfail"});
        noMoreThan(1);
    } else if (n == "share") {
        c_.word = choose(0, "notification", {"complete", "closed", "cancelled", "failed"});
        noMoreThan(1);
    } else if (n == "web") {
        c_.word = choose(0, "notification", {"complete", "error", "navigate"});
        if (c_.word == "navigate") {
            // Only the presence of the URL is checked, and it is kept as written.
            c_.value = need(1, "URL");
            noMoreThan(2);
        } else {
            noMoreThan(1);
        }
    } else if (n == "expect") {
        expect();
    } else if (n == "tree") {
        if (count() > 0) path(0);
        noMoreThan(1);
    } else if (n == "screenshot") {
        c_.word = need(0, "FILE");
        if (c_.word.empty()) bad("empty FILE");
        noMoreThan(3);
        if (count() >= 2) {
            path(1);
            // The scale when a PATH comes without one. With FILE alone, number is not set here.
            c_.number = 1;
        }
        if (count() == 3) {
            const std::string& w = c_.args[2];
            // Checked by hand and not through coordinate, so that bad syntax and a value out of
            // range give the same message.
            const std::optional<double> v = decimalSyntax(w) ? parseDecimal(w) : std::nullopt;
            if (!v || !(*v >= 0.1 && *v <= 4)) bad("SCALE is a number from 0.1 to 4, got " + quoted(w));
            c_.number = *v;
        }
    } else {
        fail("unknown command " + quoted(n));  // not reached: the table is checked first
    }
}

// The whole word has to match, so the order of < and <= in the table does not matter.
std::optional<Op> opFrom(std::string_view w) {
    static constexpr std::pair<std::string_view, Op> kOps[] = {
        {"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},       {"<=", Op::Le},
        {">", Op::Gt},  {">=", Op::Ge}, {"~", Op::Contains},
    };
    for (const auto& [text, op] : kOps)
        if (w == text) return op;
    return std::nullopt;
}

// LEFT is one word or two, and i is the place of the operator after it. In "expect store k ==
// true", i is 2, the value is args[3] and four arguments are the limit; with a path, i is 1 and
// the limit is three.
void LineParser::expect() {
    const std::string& first = need(0, "LEFT");
    // Tested ahead of the path check, so "expect == 5" is told of the missing LEFT and not of a
    // strange path.
    if (opFrom(first)) bad("missing LEFT before " + quoted(first) + usageHint());
    const bool pair = first == "store" || first == "count";
    std::size_t i = 1;
    if (pair) {
        const char* what = first == "store" ? "KEY" : "CLASS";
        // Without this, "expect count == 3" would take == for the class name and then complain
        // about the operator 3.
        if (count() > 1 && opFrom(c_.args[1]))
            bad(std::string("missing ") + what + " after " + first + usageHint());
        c_.word = name(1, what, first == "store");
        c_.left = first + " " + c_.word;
        i = 2;
    } else {
        // The number of steps is not used, because a LEFT of a single step is accepted.
        checkPath(first, "LEFT");
        c_.left = first;
    }
    const std::string& opWord = need(i, "OP");
    const std::optional<Op> op = opFrom(opWord);
    if (!op) bad("unknown operator " + quoted(opWord) + " (one of == != < <= > >= ~)");
    c_.op = *op;
    c_.value = need(i + 1, "VALUE");
    noMoreThan(i + 2);

    const bool ordering = c_.op == Op::Lt || c_.op == Op::Le || c_.op == Op::Gt || c_.op == Op::Ge;
    if (first == "store") {
        // Since store is handled first, the ordering operators are refused here and do not reach
        // the branch that wants a number.
        if (c_.op != Op::Eq && c_.op != Op::Ne) bad("store KEY compares only with == or !=");
        if (c_.value != "true" && c_.value != "false" && c_.value != "absent")
            bad("store KEY is true, false or absent, got " + quoted(c_.value));
    } else if (ordering) {
        // The value decides and the syntax only picks the message: a 1 with 400 zeros is beyond
        // the range, abc is no number. With ==, != and ~ the value stays text and number is not
        // set.
        const std::optional<double> v = parseDecimal(c_.value);
        if (!v && decimalSyntax(c_.value))
            bad(std::string(opText(c_.op)) + ": " + quoted(c_.value) + " is beyond the range of numbers");
        if (!v)
            bad(std::string(opText(c_.op)) + " needs a number, got " + quoted(c_.value));
        c_.number = *v;
    }
}

// The usage texts serve the messages only; the rules themselves stand in run and expect, and the
// two have to be kept in step.
constexpr Usage kCommands[] = {
    {"lang", "lang CODE"},
    {"manufacturer", "manufacturer TEXT"},
    {"unsupported", "unsupported ads|share|webview"},
    {"adimpl", "adimpl TEXT"},
    {"setting", "setting NAME VALUE"},
    {"store", "store KEY true|false"},
    {"set", "set PATH.FIELD VALUE"},
    {"start", "start"},
    {"restart", "restart"},
    {"frames", "frames N"},
    {"wait", "wait MS"},
    {"open", "open WINDOW"},
    {"tap", "tap PATH"},
    {"press", "press PATH | press X Y"},
    {"move", "move PATH | move X Y | move +DX | move -DX"},
    {"release", "release | release PATH | release X Y"},
    {"reveal", "reveal PATH"},
    {"conceal", "conceal PATH"},
    {"show", "show PATH FRAME"},
    {"call", "call PATH OPERATION"},
    {"mark", "mark"},
    {"app", "app activate|deactivate"},
    {"music", "music complete | music at MS"},
    {"video", "video ready|loadfail|shown|showfail|reward|dismissed"},
    {"inter", "inter loaded|error|shown|dismissed|showfail"},
    {"share", "share complete|closed|cancelled|failed"},
    {"web", "web complete|error | web navigate URL"},
    {"expect", "expect LEFT OP VALUE"},
    {"print", "print PATH"},
    {"tree", "tree [PATH]"},
    {"screenshot", "screenshot FILE [PATH [SCALE]]"},
    {"keys", "keys"},
};

// Needs at least one word, which holds because Loops::line drops lines without any. The parts are
// moved out of l, so it is spent afterwards.
Command parseCommand(LineOut&& l) {
    Command c;
    c.line = l.line;
    c.source = std::move(l.source);
    c.where = std::move(l.where);
    c.name = std::move(l.words.front());
    c.args.assign(std::make_move_iterator(l.words.begin() + 1),
                  std::make_move_iterator(l.words.end()));
    const char* usage = nullptr;
    for (const Usage& u : kCommands)
        if (c.name == u.name) usage = u.usage;
    // An unknown name is reported before any argument is looked at.
    if (!usage) fail("unknown command " + quoted(c.name));
    LineParser(c, usage).run();
    return c;
}

}  // namespace

const char* opText(Op op) {
    switch (op) {
        case Op::Eq: return "==";
        case Op::Ne: return "!=";
        case Op::Lt: return "<";
        case Op::Le: return "<=";
        case Op::Gt: return ">";
        case Op::Ge: return ">=";
        case Op::Contains: return "~";
    }
    // Covers a value that no case names, and gives the function a result on that path too.
    return "?";
}

std::optional<double> parseDecimal(std::string_view text) {
    // Goes first because from_chars would also take inf, nan and .5, and because text[0] below
    // needs a text that is not empty.
    if (!decimalSyntax(text)) return std::nullopt;
    if (text[0] == '+') text.remove_prefix(1);  // from_chars takes '-' but not '+'
    double v = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range && end == text.data() + text.size()) {
        // Too small for a double ("0.000...01") is as near 0 as a double gets;
        // too large has digits before the point that are not all 0.
        const std::size_t sign = text[0] == '-' ? 1 : 0;
        // Without a point, find gives npos; less the sign that is still far beyond the end, so
        // substr takes the rest.
        const std::string_view whole = text.substr(sign, text.find('.') - sign);
        if (whole.find_first_not_of('0') == std::string_view::npos) return 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v + 0.0;  // -0 reads as 0
}

// Commands kept before the first fault stay in the result beside the error.
ParseResult parseScenario(std::string_view text) {
    ParseResult result;
    Loops loops([&](LineOut&& line, bool keep) {
        Command c = parseCommand(std::move(line));
        // With keep false the command was only checked, and it is dropped here.
        if (keep) result.commands.push_back(std::move(c));
    });
    // A UTF-8 byte order mark is a valid code point to the lexer and would become part of the
    // first word.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    std::size_t pos = 0;
    try {
        for (;;) {
            // Tested before the count is raised, since overflowing a signed int is undefined.
            if (number == INT_MAX) {
                result.error = ParseError{number, "too many lines"};
                return result;
            }
            ++number;
            const std::size_t nl = text.find('\n', pos);
            // The last line needs no newline: substr with npos takes the rest. A text that ends in
            // a newline gives one more, empty line, which adds no command.
            const std::string_view line =
                trimCr(text.substr(pos, nl == std::string_view::npos ? nl : nl - pos));
            // Bad knows no line and gets the current one. A BadLine is not caught here and goes on
            // to the outer handler, which keeps the line it names.
            try {
                loops.line(line, number);
            } catch (const Bad& b) {
                result.error = ParseError{number, b.message};
                return result;
            }
            if (nl == std::string_view::npos) break;
            pos = nl + 1;
        }
        // Stands inside the outer try because a loop left open is reported as a BadLine.
        loops.finish();
    } catch (const BadLine& b) {
        result.error = ParseError{b.line, b.message};
    }
    return result;
}

// Gives FILE:LINE: MESSAGE, as in "a.txt:12: end without a for".
std::string formatError(std::string_view file, const ParseError& e) {
    std::string s(file);
    s += ':';
    s += std::to_string(e.line);
    s += ": ";
    s += e.message;
    return s;
}

}  // namespace scn
