// The notice over the top of the stage: its lines, how long it shows, how it is drawn.
#include "platform/stage_notice.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/draw/shapes.h"
#include "platform/draw/text.h"

namespace platform {

namespace {

constexpr double kNoticeMargin = 10;  // (380 - 360) / 2
constexpr double kNoticeLineH = 18;   // 2 * 10 + 3 * 18 = 74
constexpr const char* kEllipsis = "\u2026";
// The fewest characters of a long word worth starting on a line's end.
constexpr std::size_t kLeastPiece = 6;

// Byte length of the first `n` code points of s (all of it when shorter).
std::size_t prefixBytes(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) ++i;
        --n;
    }
    return i;
}

std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xc0) != 0x80;
    return n;
}

bool isPath(std::string_view w) { return (w.size() > 1 && w[0] == '/') || w.substr(0, 2) == "~/"; }

// A path as the stage writes it: as given, or shortened to "…/" and its last folders.
bool isShownPath(std::string_view w) { return isPath(w) || (w.starts_with(kEllipsis) && w.substr(std::strlen(kEllipsis), 1) == "/"); }

// "https://host/...": a scheme of letters before "://".
std::size_t schemeEnd(std::string_view w) {
    std::size_t at = w.find("://");
    if (at == std::string_view::npos || at == 0) return std::string_view::npos;
    for (char c : w.substr(0, at)) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::string_view::npos;
    }
    return at + 3;
}

// A long address as its host and its last part: "www.example.com/…/privacy.html".
std::string shortAddress(std::string_view address) {
    if (codePoints(address) <= StageNotice::kPathChars) return std::string(address);
    std::string_view rest = address.substr(schemeEnd(address));
    if (codePoints(rest) <= StageNotice::kPathChars) return std::string(rest);
    const std::string_view host = rest.substr(0, rest.find('/'));
    while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    const std::size_t slash = rest.rfind('/');
    if (slash == std::string_view::npos || slash < host.size()) return std::string(host);
    return std::string(host) + "/" + kEllipsis + "/" + std::string(rest.substr(slash + 1));
}

std::string shortPath(std::string_view path, std::string_view home) {
    std::string p(path);
    if (!home.empty() && home != "/" && path.substr(0, home.size()) == home &&
        (path.size() == home.size() || path[home.size()] == '/')) {
        p = std::string("~").append(path.substr(home.size()));
    }
    if (codePoints(p) <= StageNotice::kPathChars) return p;
    // its last folders that fit after the ellipsis, the last one whole in any case
    std::string_view rest = p;
    while (rest.size() > 1 && rest.back() == '/') rest.remove_suffix(1);
    std::size_t slash = rest.rfind('/');
    std::string kept(rest.substr(slash + 1));
    while (slash != std::string_view::npos && slash > 0) {
        rest = rest.substr(0, slash);
        slash = rest.rfind('/');
        std::string_view part = rest.substr(slash == std::string_view::npos ? 0 : slash + 1);
        // "…/" and a slash between
        if (codePoints(part) + codePoints(kept) + 3 > StageNotice::kPathChars) break;
        kept = std::string(part) + "/" + kept;
    }
    return std::string(kEllipsis).append("/").append(kept);
}

// Where the aside in brackets that opens at `open` closes; npos when it does not.
std::size_t asideEnd(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// A word without the quotes it opens with.
std::string_view unquoted(std::string_view word) {
    while (!word.empty() && (word.front() == '"' || word.front() == '\'')) word.remove_prefix(1);
    return word;
}

// Whether a path as the stage writes it follows the space after `at`: an aside
// there is that path's reason, put ahead of it.
bool pathFollows(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != ' ') return false;
    std::string_view word = text.substr(at + 1);
    return isShownPath(unquoted(word.substr(0, word.find(' '))));
}

// Every reason given in brackets right after a path ("cannot use PATH (WHY);")
// put ahead of it ("cannot use (WHY) PATH;"): where an ellipsis at the end
// cannot take it, and where the asides that may go do not count it.
std::string reasonsAhead(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t sp = text.find(' ', at);
        if (sp == std::string::npos) break;
        const std::string_view word = unquoted(std::string_view(text).substr(at, sp - at));
        const std::size_t close = sp + 1 < text.size() && text[sp + 1] == '(' ? asideEnd(text, sp + 1) : std::string::npos;
        if (close == std::string::npos || !isShownPath(word)) {
            out.append(text, at, sp + 1 - at);
            at = sp + 1;
            continue;
        }
        out.append(text, sp + 1, close - sp).append(" ").append(text, at, sp - at);
        at = close + 1;
    }
    out.append(text, std::min(at, text.size()));
    return out;
}

// The text without its last aside in brackets (and the space before it), a
// path's reason ahead of it kept; the same text when it has no other.
std::string withoutLastAside(const std::string& text) {
    std::size_t close = text.rfind(')');
    while (close != std::string::npos) {
        int depth = 0;
        std::size_t open = std::string::npos;
        for (std::size_t i = close + 1; i-- > 0;) {
            if (text[i] == ')') ++depth;
            if (text[i] == '(' && --depth == 0) {
                open = i;
                break;
            }
        }
        if (open != std::string::npos && !pathFollows(text, close + 1)) {
            const std::size_t from = open > 0 && text[open - 1] == ' ' ? open - 1 : open;
            return text.substr(0, from) + text.substr(close + 1);
        }
        // an unmatched bracket, or a reason: the aside before it
        const std::size_t before = open == std::string::npos ? close : open;
        close = before == 0 ? std::string::npos : text.rfind(')', before - 1);
    }
    return text;
}

}  // namespace

// Widths in the notice's font at its size, as the drawer lays the lines out.
class StageNotice::Ruler {
public:
    Ruler() : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), cr_(cairo_create(surface_)) {
        draw::setOptions(cr_);
        draw::useFont(cr_, true, kTextPx);
    }
    ~Ruler() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Ruler(const Ruler&) = delete;
    Ruler& operator=(const Ruler&) = delete;
    double width(std::string_view s) const { return draw::widthOf(cr_, std::string(s)); }
    bool fits(std::string_view s) const { return width(s) <= kTextWidth; }

    // Breaks at spaces where it can; a word longer than a line (a path) is cut,
    // after a slash where one lies in the line's second half.
    std::vector<std::string> wrap(std::string_view text) const {
        std::vector<std::string> out;
        std::string line;
        while (!text.empty()) {
            std::size_t sp = text.find(' ');
            std::string_view word = text.substr(0, sp);
            text = sp == std::string_view::npos ? std::string_view{} : text.substr(sp + 1);
            while (!word.empty()) {
                const std::string head = line.empty() ? std::string() : line + " ";
                if (fits(head + std::string(word))) {
                    line = head + std::string(word);
                    break;
                }
                // a word longer than a whole line (a path, an address) fills the
                // line it starts on; a shorter one goes to the next
                std::size_t room = line.empty() || !fits(word) ? longestFit(word, head, {}) : 0;
                if (!line.empty() && codePoints(word.substr(0, room)) < kLeastPiece) room = 0;
                if (room == 0) {
                    out.push_back(std::move(line));
                    line.clear();
                    continue;
                }
                // a path or an address reads better cut after one of its slashes
                std::size_t slash = word.substr(0, room).rfind('/');
                if (slash != std::string_view::npos && slash + 1 >= room / 2 && slash + 1 < word.size()) room = slash + 1;
                out.push_back(head + std::string(word.substr(0, room)));
                line.clear();
                word.remove_prefix(room);
            }
        }
        if (!line.empty()) out.push_back(std::move(line));
        return out;
    }

    // The bytes of the longest start of s (whole code points, at least one)
    // that fits a line between `head` and `tail`.
    std::size_t longestFit(std::string_view s, std::string_view head, std::string_view tail) const {
        // the widths of longer starts are never smaller
        std::size_t lo = 1, hi = codePoints(s);
        while (lo < hi) {
            const std::size_t mid = (lo + hi + 1) / 2;
            if (fits(std::string(head) + std::string(s.substr(0, prefixBytes(s, mid))) + std::string(tail))) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        return prefixBytes(s, lo);
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

StageNotice::StageNotice(Source source, double showMs, std::string home)
    : source_(std::move(source)), showMs_(showMs), home_(std::move(home)), ruler_(std::make_unique<Ruler>()) {
    if (home_.empty()) {
        if (const char* h = std::getenv("HOME")) home_ = h;
    }
    while (home_.size() > 1 && home_.back() == '/') home_.pop_back();
}

StageNotice::~StageNotice() = default;

std::string StageNotice::shortPaths(std::string_view message, std::string_view home) {
    std::string out;
    std::size_t at = 0;
    while (at <= message.size()) {
        std::size_t sp = message.find(' ', at);
        std::string_view word = message.substr(at, sp == std::string_view::npos ? std::string_view::npos : sp - at);
        // a path in brackets, quotes or before a stop keeps them
        std::size_t from = 0, to = word.size();
        while (from < to && (word[from] == '(' || word[from] == '"' || word[from] == '\'')) ++from;
        while (to > from && std::string_view(".,;:)\"'").find(word[to - 1]) != std::string_view::npos) --to;
        std::string_view core = word.substr(from, to - from);
        if (at > 0) out += ' ';
        if (isPath(core)) {
            out += std::string(word.substr(0, from)) + shortPath(core, home) + std::string(word.substr(to));
        } else if (schemeEnd(core) != std::string_view::npos) {
            out += std::string(word.substr(0, from)) + shortAddress(core) + std::string(word.substr(to));
        } else {
            out += word;
        }
        if (sp == std::string_view::npos) break;
        at = sp + 1;
    }
    return out;
}

std::vector<std::string> StageNotice::linesOf(const std::string& message) const {
    std::string text = shortPaths(message, home_);
    // one paragraph: a line break or a tab in a message is a space on the stage
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    std::vector<std::string> lines = ruler_->wrap(text);
    // too long: the reasons stay, ahead of their paths; the other asides go
    if (lines.size() > kMaxLines) {
        text = reasonsAhead(text);
        lines = ruler_->wrap(text);
    }
    for (std::string shorter = withoutLastAside(text); lines.size() > kMaxLines && shorter != text;
         shorter = withoutLastAside(text)) {
        text = std::move(shorter);
        lines = ruler_->wrap(text);
    }
    if (lines.size() > kMaxLines) {
        lines.resize(kMaxLines);
        std::string& last = lines.back();
        last.resize(ruler_->longestFit(last, {}, kEllipsis));
        while (!last.empty() && last.back() == ' ') last.pop_back();
        last += kEllipsis;
    }
    return lines;
}

void StageNotice::update(double nowMs) {
    if (shown() && nowMs >= until_) {
        messages_.clear();
        lines_.clear();
    }
    if (!source_) return;
    for (const std::string& m : source_()) post(m, nowMs);
}

void StageNotice::post(const std::string& message, double nowMs) {
    messages_.push_back(message);
    if (messages_.size() > kMaxMessages) messages_.erase(messages_.begin());
    // the newest first, as many whole messages as the area holds
    lines_.clear();
    for (std::size_t i = messages_.size(); i-- > 0;) {
        std::vector<std::string> own = linesOf(messages_[i]);
        if (lines_.size() + own.size() > kMaxLines) break;
        lines_.insert(lines_.begin(), own.begin(), own.end());
    }
    until_ = nowMs + showMs_;
}

eng::Rect StageNotice::band() const {
    if (!shown()) return {};
    return {kArea.x, kArea.y, kArea.w, kNoticeMargin * 2 + kNoticeLineH * static_cast<double>(lines_.size())};
}

std::vector<eng::Shape> StageNotice::shapes() const {
    std::vector<eng::Shape> out;
    if (!shown()) return out;
    eng::Shape bg;
    bg.r = band();
    bg.argb = 0xff202030;  // opaque: the logo under its first line must not read through
    bg.radius = 10;
    bg.hit = false;
    out.push_back(bg);
    double y = kArea.y + kNoticeMargin;
    for (const std::string& line : lines_) {
        eng::Shape t;
        t.kind = eng::ShapeKind::Text;
        t.r = {kArea.x + kNoticeMargin, y, kTextWidth, kTextPx};
        t.text = line;
        t.argb = 0xffffffff;
        t.size = static_cast<float>(kTextPx);
        t.bold = true;
        t.align = eng::TextAlign::Left;
        t.hit = false;
        out.push_back(std::move(t));
        y += kNoticeLineH;
    }
    return out;
}

void StageNotice::paint(eng::Bitmap& frame, VectorDrawer& drawer, double scale) const {
    if (!shown()) return;
    drawer.drawShapes(shapes(), frame, {scale, scale, 0, 0});
}

}  // namespace platform
