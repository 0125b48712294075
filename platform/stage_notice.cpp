#include "platform/stage_notice.h"

#include <string_view>
#include <utility>

namespace platform {

namespace {

constexpr double kNoticeMargin = 10;   // (380 - 2 * 10) / 10.5 px per character = 34 columns
constexpr double kNoticeCharW = 10.5;  // room for a wide character of the font at its size
constexpr double kNoticeTextH = eng::kMinTextPx;
constexpr double kNoticeLineH = 18;    // (232 - 2 * 10) / 18 = 11 lines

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

// Breaks at spaces where it can; a word longer than a line (a path) is cut,
// after a slash where one lies in the line's second half.
void wrap(std::string_view text, std::size_t columns, std::vector<std::string>& out) {
    std::string line;
    std::size_t used = 0;
    while (!text.empty()) {
        std::size_t sp = text.find(' ');
        std::string_view word = text.substr(0, sp);
        text = sp == std::string_view::npos ? std::string_view{} : text.substr(sp + 1);
        while (!word.empty()) {
            std::size_t len = codePoints(word);
            std::size_t need = used == 0 ? len : used + 1 + len;
            if (need <= columns) {
                if (used > 0) line += ' ';
                line += word;
                used = need;
                break;
            }
            if (used > 0) {
                out.push_back(std::move(line));
                line.clear();
                used = 0;
                continue;
            }
            std::size_t cut = prefixBytes(word, columns);
            // a path or an address reads better cut after one of its slashes
            std::size_t slash = word.substr(0, cut).rfind('/');
            if (slash != std::string_view::npos && slash + 1 >= cut / 2 && slash + 1 < word.size()) cut = slash + 1;
            out.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
    }
    if (used > 0) out.push_back(std::move(line));
}

}  // namespace

StageNotice::StageNotice(Source source, double showMs) : source_(std::move(source)), showMs_(showMs) {}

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
        std::vector<std::string> own;
        wrap(messages_[i], kColumns, own);
        if (lines_.empty() && own.size() > kMaxLines) {
            own.resize(kMaxLines);
            std::string& last = own.back();
            last.resize(prefixBytes(last, kColumns - 1));
            last += "\u2026";
        }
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
    bg.argb = 0xe0202030;
    bg.radius = 10;
    bg.hit = false;
    out.push_back(bg);
    double y = kArea.y + kNoticeMargin;
    for (const std::string& line : lines_) {
        eng::Shape t;
        t.kind = eng::ShapeKind::Text;
        t.r = {kArea.x + kNoticeMargin, y, kNoticeCharW * static_cast<double>(kColumns), kNoticeTextH};
        t.text = line;
        t.argb = 0xffffffff;
        t.size = static_cast<float>(kNoticeTextH);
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
