#include "platform/vector_drawer.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// ---- the font ------------------------------------------------------------------------

constexpr const char* kFontDir = "/usr/share/fonts/truetype/quicksand/";

struct Fonts {
    FT_Library ft = nullptr;
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;
    std::string regularFile, boldFile;

    Fonts() {
        if (FT_Init_FreeType(&ft) != 0) ft = nullptr;
        regular = load(std::string(kFontDir) + "Quicksand-Medium.ttf", regularFile);
        bold = load(std::string(kFontDir) + "Quicksand-Bold.ttf", boldFile);
        if (!regular || !bold) {
            std::cerr << "text: the Quicksand font is missing (Debian package fonts-quicksand); "
                         "writing in the system's sans-serif\n";
        }
        if (!regular) regular = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        if (!bold) bold = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }

    // The face lives as long as Cairo holds the font: it is let go with it.
    cairo_font_face_t* load(const std::string& path, std::string& loaded) {
        if (!ft) return nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(ft, path.c_str(), 0, &face) != 0) return nullptr;
        cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
        static const cairo_user_data_key_t key{};
        if (cairo_font_face_status(cf) != CAIRO_STATUS_SUCCESS ||
            cairo_font_face_set_user_data(cf, &key, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
                CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(cf);
            FT_Done_Face(face);
            return nullptr;
        }
        loaded = path;
        return cf;
    }
};

// Made once for the process: every drawer writes in the same font.
Fonts& fonts() {
    static Fonts* f = new Fonts;  // kept to the end: Cairo's caches may hold its faces
    return *f;
}

// ---- colours and shapes ----------------------------------------------------------------

void source(cairo_t* cr, std::uint32_t argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0, (argb & 0xff) / 255.0,
                          ((argb >> 24) & 0xff) / 255.0);
}

bool visibleColour(std::uint32_t argb) { return (argb >> 24) != 0; }

// The colours a shape is drawn in, its tint applied.
struct Ink {
    std::uint32_t fill, fill2, line;
};

Ink inkOf(const eng::Shape& s, bool hasTint, std::uint32_t tint) {
    if (!s.tinted || !hasTint) return {s.argb, s.argb2, s.line};
    return {eng::shadedTint(s.argb, tint, s.shade), eng::shadedTint(s.argb2, tint, s.shade2),
            eng::shadedTint(s.line, tint, s.lineShade)};
}

void roundedRect(cairo_t* cr, const eng::Rect& r, double radius) {
    double k = std::min({static_cast<double>(radius), r.w / 2, r.h / 2});
    if (k <= 0.01) {
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.right() - k, r.y + k, k, -M_PI / 2, 0);
    cairo_arc(cr, r.right() - k, r.bottom() - k, k, 0, M_PI / 2);
    cairo_arc(cr, r.x + k, r.bottom() - k, k, M_PI / 2, M_PI);
    cairo_arc(cr, r.x + k, r.y + k, k, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void pathOf(cairo_t* cr, const std::vector<eng::PathOp>& ops) {
    for (const eng::PathOp& op : ops) {
        switch (op.verb) {
            case eng::PathOp::Move: cairo_move_to(cr, op.x, op.y); break;
            case eng::PathOp::Line: cairo_line_to(cr, op.x, op.y); break;
            case eng::PathOp::Curve: cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x, op.y); break;
            case eng::PathOp::Close: cairo_close_path(cr); break;
        }
    }
}

// Fills the current path: flat, or top to bottom of r from one colour to the other.
void fillPath(cairo_t* cr, const eng::Rect& r, const Ink& ink) {
    if (!visibleColour(ink.fill) && !visibleColour(ink.fill2)) return;
    if (visibleColour(ink.fill2) && r.h > 0) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, r.y, 0, r.bottom());
        auto stop = [p](double at, std::uint32_t c) {
            cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                                              (c & 0xff) / 255.0, ((c >> 24) & 0xff) / 255.0);
        };
        stop(0, ink.fill);
        stop(1, ink.fill2);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        return;
    }
    source(cr, ink.fill);
    cairo_fill_preserve(cr);
}

void strokePath(cairo_t* cr, std::uint32_t colour, double width) {
    if (!visibleColour(colour) || width <= 0) return;
    source(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

// ---- text ----------------------------------------------------------------------------

struct Lines {
    double px = 0;
    std::vector<std::string> lines;
    std::vector<double> widths;
    double ascent = 0, descent = 0, lineH = 0;
    bool fits = true;
};

void useFont(cairo_t* cr, bool bold, double px) {
    cairo_set_font_face(cr, bold ? fonts().bold : fonts().regular);
    cairo_set_font_size(cr, px);
}

double widthOf(cairo_t* cr, const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

// The size, lines and metrics of a text in a box of w x h pixels: the size asked
// for (or one from the box), made smaller to fit the width but never below
// `minPx`, then broken at spaces where it is still too wide.
Lines layOut(cairo_t* cr, const std::string& text, double w, double h, double px, bool bold, double minPx) {
    Lines out;
    if (px <= 0) px = h * 0.72;
    px = std::max(px, minPx);
    useFont(cr, bold, px);
    double whole = widthOf(cr, text);
    if (whole > w && px > minPx) {
        px = std::max(minPx, px * w / whole);
        useFont(cr, bold, px);
        whole = widthOf(cr, text);
    }
    if (whole <= w + 0.5) {
        out.lines.push_back(text);
    } else {
        // greedy: as many words to a line as fit
        std::string line;
        std::size_t at = 0;
        while (at <= text.size()) {
            std::size_t sp = text.find(' ', at);
            std::string word = text.substr(at, sp == std::string::npos ? std::string::npos : sp - at);
            std::string tried = line.empty() ? word : line + " " + word;
            if (!line.empty() && widthOf(cr, tried) > w + 0.5) {
                out.lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            if (sp == std::string::npos) break;
            at = sp + 1;
        }
        if (!line.empty()) out.lines.push_back(line);
    }
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    out.px = px;
    out.ascent = fe.ascent;
    out.descent = fe.descent;
    out.lineH = std::max(fe.height, px * 1.08);
    for (const std::string& l : out.lines) {
        out.widths.push_back(widthOf(cr, l));
        if (out.widths.back() > w + 0.5) out.fits = false;
    }
    // the glyphs' own height (not the line's leading) must fit the box
    double inkH = (static_cast<double>(out.lines.size()) - 1) * out.lineH + px * 0.95;
    if (inkH > h + 0.5) out.fits = false;
    return out;
}

// The box of a Text shape once laid out, in device pixels of the CTM-free space.
struct PlacedText {
    Lines lines;
    eng::Rect box;  // the device rect of the shape
};

eng::Rect textInk(const PlacedText& t, eng::TextAlign align) {
    const Lines& l = t.lines;
    double total = (static_cast<double>(l.lines.size()) - 1) * l.lineH + l.ascent + l.descent;
    double top = t.box.cy() - total / 2;
    double w = 0;
    for (double lw : l.widths) w = std::max(w, lw);
    double x = align == eng::TextAlign::Left ? t.box.x : (align == eng::TextAlign::Right ? t.box.right() - w : t.box.cx() - w / 2);
    return {x - 2, top - 2, w + 4, total + 4};
}

void writeText(cairo_t* cr, const PlacedText& t, const eng::Shape& s, std::uint32_t ink) {
    const Lines& l = t.lines;
    double total = (static_cast<double>(l.lines.size()) - 1) * l.lineH + l.ascent + l.descent;
    double baseline = t.box.cy() - total / 2 + l.ascent;
    useFont(cr, s.bold, l.px);
    source(cr, ink);
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        double w = l.widths[i];
        double x = s.align == eng::TextAlign::Left ? t.box.x
                                                   : (s.align == eng::TextAlign::Right ? t.box.right() - w : t.box.cx() - w / 2);
        cairo_move_to(cr, x, baseline + static_cast<double>(i) * l.lineH);
        cairo_show_text(cr, l.lines[i].c_str());
    }
    cairo_new_path(cr);
}

// ---- shapes at a scale --------------------------------------------------------------------

void setOptions(cairo_t* cr) {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// A Text shape laid out at the scale shown, in pixels relative to the clip's
// origin, never smaller than `minPx` pixels.
PlacedText place(cairo_t* cr, const eng::Shape& s, double sx, double sy, double minPx) {
    PlacedText t;
    eng::Transform k{sx, sy, 0, 0};
    t.box = k.apply(s.r);
    t.lines = layOut(cr, s.text, t.box.w, t.box.h, s.size * std::fabs(sy), s.bold, minPx);
    return t;
}

// The pixels a shape may touch at that scale, relative to the clip's origin.
eng::Rect deviceBox(cairo_t* cr, const eng::Shape& s, double sx, double sy, bool hasTint, std::uint32_t tint,
                    double minPx) {
    Ink ink = inkOf(s, hasTint, tint);
    eng::Transform k{sx, sy, 0, 0};
    const double grow = 2 + std::max(1.0, static_cast<double>(s.lineWidth)) * std::max(std::fabs(sx), std::fabs(sy));
    auto grown = [grow](eng::Rect r) { return eng::Rect{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow}; };
    switch (s.kind) {
        case eng::ShapeKind::Text:
            if (s.text.empty() || !visibleColour(ink.fill)) return {};
            return textInk(place(cr, s, sx, sy, minPx), s.align);
        case eng::ShapeKind::Frame:
            return visibleColour(ink.fill) ? grown(k.apply(s.r)) : eng::Rect{};
        case eng::ShapeKind::Path:
            if (!visibleColour(ink.fill) && !visibleColour(ink.fill2) && !visibleColour(ink.line)) return {};
            return grown(k.apply(eng::pathBounds(s.path)));
        default:
            if (!visibleColour(ink.fill) && !visibleColour(ink.fill2) && !(visibleColour(ink.line) && s.lineWidth > 0)) {
                return {};
            }
            return grown(k.apply(s.r));
    }
}

void drawShape(cairo_t* cr, const eng::Shape& s, double sx, double sy, bool hasTint, std::uint32_t tint, double minPx) {
    Ink ink = inkOf(s, hasTint, tint);
    const double lineW = s.lineWidth;
    cairo_save(cr);
    switch (s.kind) {
        case eng::ShapeKind::Rect:
            cairo_scale(cr, sx, sy);
            roundedRect(cr, s.r, s.radius);
            fillPath(cr, s.r, ink);
            if (lineW > 0) strokePath(cr, ink.line, lineW);
            break;
        case eng::ShapeKind::Ellipse:
            cairo_scale(cr, sx, sy);
            if (s.r.w > 0 && s.r.h > 0) {
                cairo_save(cr);
                cairo_translate(cr, s.r.cx(), s.r.cy());
                cairo_scale(cr, s.r.w / 2, s.r.h / 2);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                fillPath(cr, s.r, ink);
                if (lineW > 0) strokePath(cr, ink.line, lineW);
            }
            break;
        case eng::ShapeKind::Frame: {
            // inside its rect, as the software raster draws it
            cairo_scale(cr, sx, sy);
            double w = lineW > 0 ? lineW : 2.0;
            eng::Rect in{s.r.x + w / 2, s.r.y + w / 2, s.r.w - w, s.r.h - w};
            if (in.w > 0 && in.h > 0) {
                roundedRect(cr, in, std::max(0.0, static_cast<double>(s.radius) - w / 2));
                strokePath(cr, ink.fill, w);
            }
            break;
        }
        case eng::ShapeKind::Path:
            cairo_scale(cr, sx, sy);
            pathOf(cr, s.path);
            fillPath(cr, eng::pathBounds(s.path), ink);
            if (lineW > 0) strokePath(cr, ink.line, lineW);
            break;
        case eng::ShapeKind::Text:
            // in device pixels: a text keeps its proportions in a box scaled one way only
            if (!s.text.empty() && visibleColour(ink.fill)) writeText(cr, place(cr, s, sx, sy, minPx), s, ink.fill);
            break;
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

// ---- the key of a bitmap --------------------------------------------------------------------

// A drawing the library never stamped is known by its content (a hash of every
// shape); its keys are kept apart from the stamped identities by the top bit.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};

std::uint64_t contentId(const std::vector<eng::Shape>& shapes) {
    Hash h;
    for (const eng::Shape& s : shapes) {
        h.add(static_cast<int>(s.kind));
        h.add(s.r.x), h.add(s.r.y), h.add(s.r.w), h.add(s.r.h);
        h.add(s.argb), h.add(s.argb2), h.add(s.line);
        h.add(s.lineWidth), h.add(s.radius), h.add(s.shade), h.add(s.shade2), h.add(s.lineShade), h.add(s.size);
        h.add(static_cast<int>(s.tinted) | (static_cast<int>(s.bold) << 1) | (static_cast<int>(s.align) << 2));
        h.add(s.text.size());
        h.bytes(s.text.data(), s.text.size());
        h.add(s.path.size());
        for (const eng::PathOp& op : s.path) {
            h.add(static_cast<int>(op.verb));
            h.add(op.x1), h.add(op.y1), h.add(op.x2), h.add(op.y2), h.add(op.x), h.add(op.y);
        }
    }
    return h.h | (std::uint64_t{1} << 63);
}

// Which bitmap: the drawing, the scale and the smallest text size (in 1/4096)
// and, for a drawing that takes a tint under a tinted clip, the tint.
struct Key {
    std::uint64_t art = 0;
    std::int64_t sx = 0, sy = 0, minText = 0;
    std::uint32_t tint = 0;
    bool tinted = false;
    bool operator==(const Key& o) const {
        return art == o.art && sx == o.sx && sy == o.sy && minText == o.minText && tint == o.tint && tinted == o.tinted;
    }
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::uint64_t h = k.art * 0x9e3779b97f4a7c15ull;
        h ^= static_cast<std::uint64_t>(k.sx) + 0x7f4a7c15ull + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(k.sy) + 0x9e3779b9ull + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(k.minText) + (h << 6) + (h >> 2);
        h ^= (static_cast<std::uint64_t>(k.tint) << 1 | static_cast<std::uint64_t>(k.tinted)) + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

Key keyOf(std::uint64_t art, bool takesTint, double sx, double sy, bool hasTint, std::uint32_t tint, double minPx) {
    Key k;
    k.art = art;
    k.sx = std::lround(sx * 4096);
    k.sy = std::lround(sy * 4096);
    k.minText = std::lround(minPx * 4096);
    k.tinted = takesTint && hasTint;
    k.tint = k.tinted ? tint : 0;
    return k;
}

// ---- blocks of memory of their own -------------------------------------------------------------

std::size_t pageSize() {
    static const auto p = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return p;
}

std::size_t pages(std::size_t n) { return (n + pageSize() - 1) / pageSize() * pageSize(); }

void* mapBlock(std::size_t n) {
    void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

// ---- composing ------------------------------------------------------------------------------

// A premultiplied pixel scaled by a/256.
inline std::uint32_t fade(std::uint32_t p, std::uint32_t a) {
    std::uint32_t rb = (((p & 0x00ff00ffu) * a) >> 8) & 0x00ff00ffu;
    std::uint32_t ag = ((((p >> 8) & 0x00ff00ffu) * a) >> 8) & 0x00ff00ffu;
    return rb | (ag << 8);
}

// Premultiplied source over a premultiplied (or opaque) destination.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    std::uint32_t inv = 255 - (s >> 24);
    std::uint32_t rb = (d & 0x00ff00ffu) * inv;
    std::uint32_t ag = ((d >> 8) & 0x00ff00ffu) * inv;
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ag = ((ag + 0x00800080u + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    return s + (rb | (ag << 8));
}

// The same two pixels at a time, each channel in a lane of its own: the very
// values the two functions above give, one pixel at a time.
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));

inline Bytes8 bytes(const std::uint32_t* p) {
    Bytes8 b;
    std::memcpy(&b, p, sizeof b);
    return b;
}

inline Lanes8 lanes(Bytes8 b) { return __builtin_convertvector(b, Lanes8); }

// each pixel's alpha (its fourth channel) in all four of its lanes
inline Lanes8 alphas(Lanes8 l) { return __builtin_shufflevector(l, l, 3, 3, 3, 3, 7, 7, 7, 7); }

inline void store(std::uint32_t* p, Lanes8 v) {
    Bytes8 b = __builtin_convertvector(v, Bytes8);
    std::memcpy(p, &b, sizeof b);
}

inline Lanes8 over2(Lanes8 s, Lanes8 sa, Lanes8 d) {
    const Lanes8 t = d * (255 - sa);
    return s + ((t + 128 + (t >> 8)) >> 8);
}

// n source pixels over the destination's, faded to a/256 first when a < 256.
void blend(const std::uint32_t* sp, std::uint32_t* dp, std::size_t n, std::uint32_t a) {
    std::size_t i = 0;
    if (a >= 256) {
        for (; i + 4 <= n; i += 4) {
            const Lanes8 s0 = lanes(bytes(sp + i)), s1 = lanes(bytes(sp + i + 2));
            const Lanes8 d0 = lanes(bytes(dp + i)), d1 = lanes(bytes(dp + i + 2));
            store(dp + i, over2(s0, alphas(s0), d0));
            store(dp + i + 2, over2(s1, alphas(s1), d1));
        }
        for (; i + 2 <= n; i += 2) {
            const Lanes8 s = lanes(bytes(sp + i));
            store(dp + i, over2(s, alphas(s), lanes(bytes(dp + i))));
        }
        for (; i < n; ++i) dp[i] = over(sp[i], dp[i]);
        return;
    }
    const auto k = static_cast<std::uint16_t>(a);
    for (; i + 2 <= n; i += 2) {
        const Lanes8 s = (lanes(bytes(sp + i)) * k) >> 8;
        store(dp + i, over2(s, alphas(s), lanes(bytes(dp + i))));
    }
    for (; i < n; ++i) dp[i] = over(fade(sp[i], a), dp[i]);
}

// One premultiplied colour over n destination pixels.
void blendColour(std::uint32_t c, std::uint32_t* dp, std::size_t n) {
    const std::uint32_t two[2] = {c, c};
    const Lanes8 s = lanes(bytes(two)), sa = alphas(s);
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) store(dp + i, over2(s, sa, lanes(bytes(dp + i))));
    for (; i < n; ++i) dp[i] = over(c, dp[i]);
}

void premultiply(eng::Bitmap& b) {
    for (auto& p : b.pixels) {
        std::uint32_t a = p >> 24;
        if (a == 255) continue;
        auto ch = [&](int shift) { return ((((p >> shift) & 0xffu) * a + 127) / 255) << shift; };
        p = (a << 24) | ch(16) | ch(8) | ch(0);
    }
}

void unpremultiply(eng::Bitmap& b) {
    for (auto& p : b.pixels) {
        std::uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        auto ch = [&](int shift) { return std::min(255u, (((p >> shift) & 0xffu) * 255 + a / 2) / a) << shift; };
        p = (a << 24) | ch(16) | ch(8) | ch(0);
    }
}

bool allOpaque(const eng::Bitmap& b) {
    for (auto p : b.pixels) {
        if ((p >> 24) != 255) return false;
    }
    return true;
}

// ---- bitmaps, rasterised on any thread ----------------------------------------------------------

// A row's stretch of pixels that are copied (all opaque) or blended; the
// see-through stretches between them are skipped.
struct Run {
    std::int32_t x = 0, n = 0;
    bool opaque = false;
};

// A rectangle of pixels, ends excluded.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    Box moved(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    Box cut(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
};

// One bitmap: its pixels (premultiplied 0xAARRGGBB), then its runs row by row
// (row y's start at rowRuns[y], h + 1 of them), all in one block. A bitmap of
// one colour in a rectangle keeps only the colour and the box.
struct Entry {
    Key key;
    int x0 = 0, y0 = 0, w = 0, h = 0;  // pixels, from the clip's origin
    const std::uint32_t* px = nullptr;
    const std::uint32_t* rowRuns = nullptr;
    const Run* runs = nullptr;
    bool flat = false;       // one colour over the whole box
    bool solid = false;      // opaque everywhere: a row is one copy
    bool pending = false;    // to be rasterised before the picture is composed
    bool waiting = false;    // not rasterised yet: it lay outside every picture so far
    bool seen = false;       // some layer of the picture being drawn shows it
    Box want;                // while waiting: the box it will take, from the clip's origin
    std::uint32_t colour = 0;
    Box core;                // the largest box of opaque pixels, in the bitmap's own pixels
    void* block = nullptr;
    std::size_t blockBytes = 0;
    std::uint64_t used = 0;  // the last picture that used it
    Entry* newer = nullptr;  // the list from the most to the least recently used
    Entry* older = nullptr;
};

// What a thread needs to rasterise: a context to measure text with and room
// to find a bitmap's runs, reused from bitmap to bitmap.
class Rasteriser {
public:
    // Opaque stretches shorter than this are blended with their neighbours, as
    // are see-through gaps shorter than this between drawn pixels: blending an
    // opaque pixel gives the pixel and blending a see-through one changes
    // nothing, and one longer blend costs less than many short copies.
    static constexpr int kMinCopy = 24, kMinGap = 16;
    // Smaller bitmaps are not searched for an opaque box, nor for one colour:
    // what would hide under them, or be saved, is too little.
    static constexpr long long kMinCore = 16384;
    static constexpr double kMaxSide = 8192;

    Rasteriser() {
        scratchSurface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        scratch_ = cairo_create(scratchSurface_);
        setOptions(scratch_);
    }
    ~Rasteriser() {
        cairo_destroy(scratch_);
        cairo_surface_destroy(scratchSurface_);
    }
    Rasteriser(const Rasteriser&) = delete;
    Rasteriser& operator=(const Rasteriser&) = delete;

    // A context to measure text with, outside any bitmap.
    cairo_t* measurer() const { return scratch_; }

    // The pixels the shapes touch at that scale, relative to the clip's origin;
    // a drawing far larger than any picture keeps only what lies near its origin.
    Box box(const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint, std::uint32_t tint, double minPx) {
        eng::Rect r;
        for (const eng::Shape& s : shapes) r = r.united(deviceBox(scratch_, s, sx, sy, hasTint, tint, minPx));
        if (r.empty()) return {};
        double x0 = std::max(-kMaxSide, std::floor(r.x)), y0 = std::max(-kMaxSide, std::floor(r.y));
        double x1 = std::min(kMaxSide, std::ceil(r.right())), y1 = std::min(kMaxSide, std::ceil(r.bottom()));
        if (x1 <= x0 || y1 <= y0) return {};
        return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
    }

    // The bytes a bitmap of that box takes, before its runs.
    static std::size_t bytesFor(const Box& b) { return b.empty() ? 0 : pages(static_cast<std::size_t>(b.area()) * 4); }

    // A lone opaque rectangle of one colour whose edges fall on whole pixels
    // fills exactly those pixels with exactly that colour: the box, or an empty one.
    static Box plainRect(const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint, std::uint32_t tint,
                         std::uint32_t& colour) {
        if (shapes.size() != 1) return {};
        const eng::Shape& s = shapes.front();
        const Ink ink = inkOf(s, hasTint, tint);
        if (s.kind != eng::ShapeKind::Rect || s.radius > 0 || (ink.fill >> 24) != 255 || visibleColour(ink.fill2) ||
            (s.lineWidth > 0 && visibleColour(ink.line)) || sx <= 0 || sy <= 0) {
            return {};
        }
        const double x0 = s.r.x * sx, y0 = s.r.y * sy, x1 = s.r.right() * sx, y1 = s.r.bottom() * sy;
        auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < kMaxSide; };
        if (!whole(x0) || !whole(y0) || !whole(x1) || !whole(y1)) return {};
        colour = ink.fill;
        return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
                static_cast<int>(std::lround(y1))};
    }

    // A bitmap's place and block, made ready on the calling thread before its
    // rows are painted (on any): false when the system has no memory to give
    // (the layer is then not drawn this time). A lone plain rectangle is done
    // here and then (it needs no pixels).
    static bool prepare(Entry& e, const std::vector<eng::Shape>& shapes, const Box& where, double sx, double sy, bool hasTint,
                        std::uint32_t tint, void*& block, std::size_t& mapped) {
        block = nullptr;
        mapped = 0;
        if (where.empty()) return true;  // draws nothing
        std::uint32_t plain = 0;
        if (Box r = plainRect(shapes, sx, sy, hasTint, tint, plain); !r.empty() && r.area() >= kMinCore) {
            e.x0 = r.x0;
            e.y0 = r.y0;
            e.w = r.x1 - r.x0;
            e.h = r.y1 - r.y0;
            e.flat = true;
            e.colour = plain;
            e.core = {0, 0, e.w, e.h};
            return true;
        }
        e.x0 = where.x0;
        e.y0 = where.y0;
        e.w = where.x1 - where.x0;
        e.h = where.y1 - where.y0;
        // room for a few runs a row; the block is fitted to the runs found
        mapped = pages(pixelBytes(e) + (static_cast<std::size_t>(e.h) + 1) * 4 + static_cast<std::size_t>(e.h) * 3 * sizeof(Run));
        block = mapBlock(mapped);
        if (!block) {
            mapped = 0;
            e.w = e.h = 0;
            return false;
        }
        return true;
    }

    static std::size_t pixelBytes(const Entry& e) { return static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4; }

    // Rows y0 to y1 of the bitmap painted into its block (zero, see-through, until then).
    void paint(const Entry& e, void* block, const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint,
               std::uint32_t tint, double minPx, int y0, int y1) {
        auto* px = static_cast<unsigned char*>(block) + static_cast<std::size_t>(y0) * static_cast<std::size_t>(e.w) * 4;
        cairo_surface_t* surf = cairo_image_surface_create_for_data(px, CAIRO_FORMAT_ARGB32, e.w, y1 - y0, e.w * 4);
        cairo_t* cr = cairo_create(surf);
        setOptions(cr);
        cairo_translate(cr, -static_cast<double>(e.x0), -static_cast<double>(e.y0 + y0));
        for (const eng::Shape& s : shapes) drawShape(cr, s, sx, sy, hasTint, tint, minPx);
        cairo_destroy(cr);
        cairo_surface_flush(surf);
        cairo_surface_destroy(surf);
    }

    // The painted bitmap's runs found and its block fitted to them; or, for a
    // bitmap of one colour, the colour kept and the block let go. False when
    // the system has no memory to give.
    bool complete(Entry& e, void* block, std::size_t mapped, std::size_t shapeCount) {
        const auto* px = static_cast<const std::uint32_t*>(block);
        const bool large = static_cast<long long>(e.w) * e.h >= kMinCore;
        Box flatBox;
        std::uint32_t colour = 0;
        // more than a couple of shapes is hardly ever one colour
        if (large && shapeCount <= 2 && flatIn(px, e.w, e.h, flatBox, colour)) {
            // a band or a veil of one colour: no pixels kept
            munmap(block, mapped);
            e.x0 += flatBox.x0;
            e.y0 += flatBox.y0;
            e.w = flatBox.x1 - flatBox.x0;
            e.h = flatBox.y1 - flatBox.y0;
            e.flat = true;
            e.colour = colour;
            if ((colour >> 24) == 255) e.core = {0, 0, e.w, e.h};
            return true;
        }
        findRuns(px, e.w, e.h);
        e.solid = allOpaqueRuns(e.w, e.h);
        if (e.solid) {
            e.core = {0, 0, e.w, e.h};
        } else if (large) {
            e.core = opaqueCore(px, e.w, e.h);
        }
        const std::size_t pixBytes = pixelBytes(e);
        const std::size_t rowBytes = rowRuns_.size() * sizeof(std::uint32_t);
        const std::size_t need = pages(pixBytes + rowBytes + runs_.size() * sizeof(Run));
        if (need != mapped) {
            void* moved = mremap(block, mapped, need, MREMAP_MAYMOVE);
            if (moved == MAP_FAILED) {
                munmap(block, mapped);
                e.w = e.h = 0;
                return false;
            }
            block = moved;
            mapped = need;
        }
        auto* base = static_cast<unsigned char*>(block);
        std::memcpy(base + pixBytes, rowRuns_.data(), rowBytes);
        if (!runs_.empty()) std::memcpy(base + pixBytes + rowBytes, runs_.data(), runs_.size() * sizeof(Run));
        e.block = block;
        e.blockBytes = mapped;
        e.px = static_cast<const std::uint32_t*>(block);
        e.rowRuns = reinterpret_cast<const std::uint32_t*>(base + pixBytes);
        e.runs = reinterpret_cast<const Run*>(base + pixBytes + rowBytes);
        return true;
    }

private:
    void findRuns(const std::uint32_t* px, int w, int h) {
        runs_.clear();
        rowRuns_.assign(static_cast<std::size_t>(h) + 1, 0);
        for (int y = 0; y < h; ++y) {
            rowRuns_[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(runs_.size());
            const std::uint32_t* row = &px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
            int blendFrom = -1, blendTo = -1;  // the blend run being gathered
            auto flush = [&] {
                if (blendFrom >= 0) runs_.push_back(Run{blendFrom, blendTo - blendFrom, false});
                blendFrom = blendTo = -1;
            };
            int x = 0;
            while (x < w) {
                const std::uint32_t a = row[x] >> 24;
                int end = x + 1;
                if (a == 0) {
                    while (end < w && (row[end] >> 24) == 0) ++end;
                    // a long gap, or the row's end, ends the blend run (a short gap may join it)
                    if (end - x >= kMinGap || end == w) flush();
                } else if (a == 255) {
                    while (end < w && (row[end] >> 24) == 255) ++end;
                    if (end - x >= kMinCopy) {
                        flush();
                        runs_.push_back(Run{x, end - x, true});
                    } else {
                        if (blendFrom < 0) blendFrom = x;
                        blendTo = end;
                    }
                } else {
                    while (end < w && (row[end] >> 24) != 0 && (row[end] >> 24) != 255) ++end;
                    if (blendFrom < 0) blendFrom = x;
                    blendTo = end;
                }
                x = end;
            }
            flush();
        }
        rowRuns_[static_cast<std::size_t>(h)] = static_cast<std::uint32_t>(runs_.size());
    }

    // A large box of opaque pixels: the largest one made of whole cells of 4 x 4
    // opaque pixels (the largest rectangle under each row of cells' histogram
    // of opaque cells above it), which is as good for hiding and far quicker.
    Box opaqueCore(const std::uint32_t* px, int w, int h) {
        constexpr int kCell = 4;
        const int cw = w / kCell, ch = h / kCell;
        Box best;
        if (cw == 0 || ch == 0) return best;
        heights_.assign(static_cast<std::size_t>(cw), 0);
        cells_.resize(static_cast<std::size_t>(cw));
        long long bestArea = 0;
        for (int cy = 0; cy < ch; ++cy) {
            std::fill(cells_.begin(), cells_.end(), 0xffffffffu);
            for (int r = 0; r < kCell; ++r) {
                const std::uint32_t* row = &px[static_cast<std::size_t>(cy * kCell + r) * static_cast<std::size_t>(w)];
                // a cell's pixels ANDed: its alpha is 255 only when every one's is
                for (int cx = 0; cx < cw; ++cx) {
                    const std::uint32_t* p = row + cx * kCell;
                    cells_[static_cast<std::size_t>(cx)] &= p[0] & p[1] & p[2] & p[3];
                }
            }
            for (int cx = 0; cx < cw; ++cx) {
                heights_[static_cast<std::size_t>(cx)] =
                    (cells_[static_cast<std::size_t>(cx)] >> 24) == 255 ? heights_[static_cast<std::size_t>(cx)] + 1 : 0;
            }
            stack_.clear();
            for (int x = 0; x <= cw; ++x) {
                const int hx = x < cw ? heights_[static_cast<std::size_t>(x)] : 0;
                int start = x;
                while (!stack_.empty() && stack_.back().second >= hx) {
                    auto [sx, sh] = stack_.back();
                    stack_.pop_back();
                    const long long area = static_cast<long long>(sh) * (x - sx);
                    if (area > bestArea) {
                        bestArea = area;
                        best = {sx * kCell, (cy - sh + 1) * kCell, x * kCell, (cy + 1) * kCell};
                    }
                    start = sx;
                }
                stack_.emplace_back(start, hx);
            }
        }
        return best;
    }

    // Whether every row is one run of opaque pixels across the whole width.
    bool allOpaqueRuns(int w, int h) const {
        if (runs_.size() != static_cast<std::size_t>(h)) return false;
        return std::all_of(runs_.begin(), runs_.end(), [w](const Run& r) { return r.opaque && r.x == 0 && r.n == w; });
    }

    // Whether the pixels are one colour over a box and see-through around it;
    // if so, the box (in the bitmap's pixels) and the colour.
    static bool flatIn(const std::uint32_t* px, int w, int h, Box& box, std::uint32_t& colour) {
        box = {w, h, 0, 0};
        colour = 0;
        bool seen = false;
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* row = &px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
            for (int x = 0; x < w; ++x) {
                if (row[x] == 0) continue;
                if (!seen) {
                    colour = row[x];
                    seen = true;
                } else if (row[x] != colour) {
                    return false;
                }
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1), box.y1 = std::max(box.y1, y + 1);
            }
        }
        if (!seen) return false;
        // no see-through hole inside the box
        for (int y = box.y0; y < box.y1; ++y) {
            const std::uint32_t* row = &px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
            for (int x = box.x0; x < box.x1; ++x) {
                if (row[x] == 0) return false;
            }
        }
        return true;
    }

    cairo_surface_t* scratchSurface_ = nullptr;
    cairo_t* scratch_ = nullptr;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowRuns_;
    std::vector<int> heights_;
    std::vector<std::uint32_t> cells_;
    std::vector<std::pair<int, int>> stack_;
};

// Threads that rasterise the bitmaps a picture lacks side by side (what is
// drawn is the same whichever thread draws it). Started when a picture first
// lacks more than one bitmap; a steady frame never wakes them.
class Workers {
public:
    explicit Workers(unsigned count) {
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { loop(); });
    }
    ~Workers() {
        {
            std::lock_guard<std::mutex> l(m_);
            quit_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    unsigned size() const { return static_cast<unsigned>(threads_.size()); }

    // job(i, rasteriser) for every i below count, on the workers and on this
    // thread (with `mine`); returns when every one is done.
    void run(std::size_t count, const std::function<void(std::size_t, Rasteriser&)>& job, Rasteriser& mine) {
        {
            std::lock_guard<std::mutex> l(m_);
            job_ = &job;
            count_ = count;
            next_ = 0;
            left_ = threads_.size();
            ++generation_;
        }
        wake_.notify_all();
        take(mine);
        std::unique_lock<std::mutex> l(m_);
        done_.wait(l, [this] { return left_ == 0; });
        job_ = nullptr;
    }

private:
    void take(Rasteriser& r) {
        for (std::size_t i; (i = next_.fetch_add(1)) < count_;) (*job_)(i, r);
    }

    void loop() {
        Rasteriser r;
        std::uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> l(m_);
                wake_.wait(l, [&] { return quit_ || generation_ != seen; });
                if (quit_) return;
                seen = generation_;
            }
            take(r);
            std::lock_guard<std::mutex> l(m_);
            if (--left_ == 0) done_.notify_all();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    const std::function<void(std::size_t, Rasteriser&)>* job_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    std::size_t left_ = 0;  // workers still on this generation
    std::uint64_t generation_ = 0;
    bool quit_ = false;
};

}  // namespace

const std::string& fontFile(bool bold) { return bold ? fonts().boldFile : fonts().regularFile; }

// ---- the cache ---------------------------------------------------------------------------------

struct BitmapCache::Impl {
    // A layer of the picture being drawn: its bitmap where it lands, clipped to the picture.
    struct Draw {
        Entry* e = nullptr;
        int ox = 0, oy = 0;  // where the bitmap's pixel (0, 0) lands (its origin's, until placed)
        std::uint32_t alpha = 256;
        Box box;
    };
    // An opaque box of a later layer hides what lies under it.
    struct Cover {
        std::size_t draw = 0;
        Box box;
    };
    // A bitmap the picture lacks, to rasterise before it is composed.
    struct Job {
        Entry* e = nullptr;
        const std::vector<eng::Shape>* shapes = nullptr;
        double sx = 1, sy = 1;
        bool hasTint = false;
        std::uint32_t tint = 0;
        double minPx = eng::kMinTextPx;  // the smallest text size
        Box box;
        void* block = nullptr;  // its pixels while they are painted
        std::size_t mapped = 0;
        bool ok = true;
        bool boxKnown = false;
    };
    // Some rows of a job's bitmap, painted on one thread: a large bitmap is
    // painted in several slices side by side.
    struct Slice {
        std::size_t job = 0;
        int y0 = 0, y1 = 0;
        double cost = 0;
    };
    // A stretch of a row, ends excluded.
    struct Gap {
        int x0 = 0, x1 = 0;
    };

    // Smaller opaque boxes are not worth testing every layer under them against.
    static constexpr long long kMinCover = 2048;
    // What one layer is tested against at most, and the narrowest stretch worth hiding.
    static constexpr int kMaxCovers = 8;
    static constexpr int kMinHidden = 32;
    // The bytes of picture a band holds: well within a core's second-level cache.
    static constexpr int kBandBytes = 128 * 1024;
    // The most threads rasterising side by side, this one included, and the
    // work (in pixels, a shape counting 6,000) worth a slice of its own.
    static constexpr unsigned kMaxThreads = 8;
    static constexpr double kSliceCost = 150000;

    std::unordered_map<Key, Entry, KeyHash> map;
    Entry* newest = nullptr;
    Entry* oldest = nullptr;
    std::size_t bytes = 0;
    std::size_t fixedBudget = 0;
    std::size_t largestFrame = 0;
    std::size_t evictions = 0;
    std::uint64_t picture = 0;
    // reused by every picture
    std::vector<Draw> draws;
    std::vector<Cover> covers;
    std::vector<Job> jobs;
    std::vector<Slice> slices;
    std::vector<Box> hides;             // what hides each layer: the boxes of later layers over it
    std::vector<std::uint32_t> hideAt;  // layer i's start in hides; one more than the layers
    Entry ground;                       // the picture's ground: one colour under every layer
    eng::Bitmap* target_ = nullptr;     // the picture being composed, and its bands' height
    int band_ = 0;
    Rasteriser mine;
    std::unique_ptr<Workers> workers;

    ~Impl() {
        workers.reset();
        for (auto& [k, e] : map) {
            if (e.block) munmap(e.block, e.blockBytes);
        }
    }

    std::size_t budget() const { return fixedBudget ? fixedBudget : BitmapCache::kFramesOfBudget * largestFrame; }

    // Starts a picture of that size: what it uses stays until the next one.
    void beginPicture(int w, int h) {
        ++picture;
        largestFrame = std::max(largestFrame, static_cast<std::size_t>(std::max(0, w)) * static_cast<std::size_t>(std::max(0, h)) * 4);
        draws.clear();
        covers.clear();
        jobs.clear();
    }

    void unlink(Entry* e) {
        (e->newer ? e->newer->older : newest) = e->older;
        (e->older ? e->older->newer : oldest) = e->newer;
        e->newer = e->older = nullptr;
    }

    void pushNewest(Entry* e) {
        e->older = newest;
        e->newer = nullptr;
        if (newest) newest->newer = e;
        newest = e;
        if (!oldest) oldest = e;
    }

    void evict(Entry* e) {
        unlink(e);
        if (e->block) munmap(e->block, e->blockBytes);
        bytes -= e->blockBytes;
        ++evictions;
        map.erase(e->key);
    }

    // Over the budget, the least recently used go, down to those of this picture.
    void trim() { makeRoom(0); }

    // The layer's bitmap at that scale and tint: from the cache, or one to
    // rasterise before the picture is composed.
    Entry* layer(const Key& key, const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint, std::uint32_t tint,
                 double minPx) {
        auto [it, fresh] = map.try_emplace(key);
        Entry* e = &it->second;
        if (fresh) {
            e->key = key;
            e->pending = true;
            jobs.push_back(Job{e, &shapes, sx, sy, hasTint, tint, minPx});
            pushNewest(e);
        } else {
            if (e != newest) {
                unlink(e);
                pushNewest(e);
            }
            if (e->waiting && !e->pending) {
                // kept out of the earlier pictures: perhaps in this one
                e->pending = true;
                Job j{e, &shapes, sx, sy, hasTint, tint, minPx};
                j.box = e->want;
                j.boxKnown = true;
                jobs.push_back(j);
            }
        }
        e->used = picture;
        return e;
    }

    // A layer of the picture, where the clip's origin lands.
    void record(Entry* e, int ox, int oy, double alpha) {
        const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));
        if (a > 0) draws.push_back(Draw{e, ox, oy, a, {}});
    }

    // The lacking bitmaps rasterised (side by side when there are several),
    // then every layer placed, and what it hides noted.
    void finish(const eng::Bitmap& into) {
        if (!jobs.empty()) rasteriseJobs(into);
        std::size_t kept = 0;
        const Box whole{0, 0, into.width, into.height};
        for (const Draw& raw : draws) {
            Entry* e = raw.e;
            if (e->w == 0) continue;
            Draw d{e, raw.ox + e->x0, raw.oy + e->y0, raw.alpha, {}};
            d.box = Box{0, 0, e->w, e->h}.moved(d.ox, d.oy).cut(whole);
            if (d.box.empty()) continue;
            draws[kept++] = d;
            if (d.alpha >= 256 && !e->core.empty()) {
                Box c = e->core.moved(d.ox, d.oy).cut(whole);
                if (c.area() >= kMinCover) covers.push_back({kept - 1, c});
            }
        }
        draws.resize(kept);
        // a bitmap the system had no memory for is tried again next time
        for (const Job& j : jobs) {
            if (!j.ok) {
                unlink(j.e);
                map.erase(j.e->key);
            }
        }
        trim();
    }

    // Over the budget with `more` bytes to come, the least recently used go first.
    void makeRoom(std::size_t more) {
        const std::size_t b = budget();
        while (bytes + more > b && oldest && oldest->used < picture) evict(oldest);
    }

    void rasteriseJobs(const eng::Bitmap& into) {
        // a bitmap that lands wholly outside the picture (a row's tiles past the
        // stage's edge) waits, its box known, until a picture shows some of it
        for (Job& j : jobs) {
            if (!j.boxKnown) j.box = mine.box(*j.shapes, j.sx, j.sy, j.hasTint, j.tint, j.minPx);
            j.e->want = j.box;
            j.e->seen = false;
        }
        const Box whole{0, 0, into.width, into.height};
        for (const Draw& d : draws) {
            Entry* e = d.e;
            if (!e->pending || e->seen) continue;
            if (!e->want.moved(d.ox, d.oy).cut(whole).empty()) e->seen = true;
        }
        std::size_t kept = 0;
        for (Job& j : jobs) {
            if (j.e->seen || j.box.empty()) {
                j.e->waiting = false;
                jobs[kept++] = j;
            } else {
                j.e->pending = false;
                j.e->waiting = true;
            }
        }
        jobs.resize(kept);
        if (jobs.empty()) return;
        // room made first, so that the new bitmaps do not come on top of a full cache
        std::size_t more = 0;
        for (const Job& j : jobs) more += Rasteriser::bytesFor(j.box);
        makeRoom(more);
        // the blocks made here, the slices painted side by side (the dearest
        // first, so that no thread is left with a long one at the end: a shape
        // costs about as much as 6,000 pixels), then each bitmap's runs found
        const unsigned threads = threadsFor(jobs.size());
        slices.clear();
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            Job& j = jobs[i];
            j.ok = Rasteriser::prepare(*j.e, *j.shapes, j.box, j.sx, j.sy, j.hasTint, j.tint, j.block, j.mapped);
            if (!j.block) continue;
            const double area = static_cast<double>(j.e->w) * j.e->h, shapes = 6000.0 * static_cast<double>(j.shapes->size());
            const int parts = std::clamp(static_cast<int>((area + shapes) / kSliceCost), 1, std::min<int>(static_cast<int>(threads), j.e->h / 32 + 1));
            for (int k = 0; k < parts; ++k) {
                const int y0 = j.e->h * k / parts, y1 = j.e->h * (k + 1) / parts;
                slices.push_back(Slice{i, y0, y1, area * (y1 - y0) / j.e->h + shapes / parts});
            }
        }
        std::sort(slices.begin(), slices.end(), [](const Slice& a, const Slice& b) { return a.cost > b.cost; });
        side(slices.size(), [this](std::size_t i, Rasteriser& r) {
            const Slice& sl = slices[i];
            const Job& j = jobs[sl.job];
            r.paint(*j.e, j.block, *j.shapes, j.sx, j.sy, j.hasTint, j.tint, j.minPx, sl.y0, sl.y1);
        });
        side(jobs.size(), [this](std::size_t i, Rasteriser& r) {
            Job& j = jobs[i];
            if (j.block) j.ok = r.complete(*j.e, j.block, j.mapped, j.shapes->size());
        });
        for (const Job& j : jobs) {
            j.e->pending = false;
            if (j.ok) bytes += j.e->blockBytes;
        }
    }

    // How many threads a picture lacking n bitmaps is drawn with (the workers
    // are started when first needed).
    unsigned threadsFor(std::size_t n) {
        if (n < 2) return 1;
        if (!workers) {
            const unsigned hw = std::min(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()));
            if (hw < 2) return 1;
            workers = std::make_unique<Workers>(hw - 1);
        }
        return workers->size() + 1;
    }

    // job(i) for every i below n, side by side when there are workers.
    void side(std::size_t n, const std::function<void(std::size_t, Rasteriser&)>& job) {
        if (n > 1 && workers) {
            workers->run(n, job, mine);
        } else {
            for (std::size_t i = 0; i < n; ++i) job(i, mine);
        }
    }

    void addGround(std::uint32_t colour, const eng::Bitmap& into) {
        ground = Entry{};
        ground.w = into.width;
        ground.h = into.height;
        ground.flat = true;
        ground.colour = colour;
        if ((colour >> 24) == 255) ground.core = {0, 0, into.width, into.height};
        record(&ground, 0, 0, 1.0);
    }

    // Row y of a layer where it shows: the stretches given (picture pixels, in
    // order, apart). The row's runs are walked once for all of them.
    static void row(const Draw& d, eng::Bitmap& into, int y, const Gap* shown, int count) {
        const Entry& e = *d.e;
        std::uint32_t* drow = &into.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(into.width)];
        if (e.flat) {
            const bool fill = d.alpha >= 256 && (e.colour >> 24) == 255;
            const std::uint32_t c = d.alpha >= 256 ? e.colour : fade(e.colour, d.alpha);
            for (int k = 0; k < count; ++k) {
                const auto n = static_cast<std::size_t>(shown[k].x1 - shown[k].x0);
                if (fill) {
                    std::fill_n(drow + shown[k].x0, n, c);
                } else {
                    blendColour(c, drow + shown[k].x0, n);
                }
            }
            return;
        }
        const auto ey = static_cast<std::size_t>(y - d.oy);
        const std::uint32_t* srow = &e.px[ey * static_cast<std::size_t>(e.w)] - d.ox;  // indexed by picture column
        if (e.solid && d.alpha >= 256) {
            for (int k = 0; k < count; ++k) {
                std::memcpy(drow + shown[k].x0, srow + shown[k].x0, static_cast<std::size_t>(shown[k].x1 - shown[k].x0) * 4);
            }
            return;
        }
        int k = 0;
        for (std::uint32_t i = e.rowRuns[ey]; i < e.rowRuns[ey + 1] && k < count; ++i) {
            const Run& r = e.runs[i];
            const int r0 = r.x + d.ox, r1 = r0 + r.n;
            while (k < count && shown[k].x1 <= r0) ++k;
            for (int j = k; j < count && shown[j].x0 < r1; ++j) {
                const int b0 = std::max(r0, shown[j].x0), b1 = std::min(r1, shown[j].x1);
                if (b0 >= b1) continue;
                const auto n = static_cast<std::size_t>(b1 - b0);
                if (d.alpha >= 256 && r.opaque) {
                    std::memcpy(drow + b0, srow + b0, n * 4);
                } else {
                    blend(srow + b0, drow + b0, n, d.alpha);
                }
            }
        }
    }

    static bool hidden(const Box* hide, int n, int y) {
        for (int k = 0; k < n; ++k) {
            if (y >= hide[k].y0 && y < hide[k].y1) return true;
        }
        return false;
    }

    // Rows y0 to y1 of a layer as wide as the picture, opaque: one copy or fill.
    static void rows(const Draw& d, eng::Bitmap& into, int y0, int y1) {
        const auto w = static_cast<std::size_t>(into.width);
        std::uint32_t* dp = &into.pixels[static_cast<std::size_t>(y0) * w];
        const std::size_t n = static_cast<std::size_t>(y1 - y0) * w;
        if (d.e->flat) {
            std::fill_n(dp, n, d.e->colour);
        } else {
            std::memcpy(dp, &d.e->px[static_cast<std::size_t>(y0 - d.oy) * w], n * 4);
        }
    }

    // Rows y0 to y1 of one layer, each only where no opaque box of a later
    // layer lies over it (those pixels would be overwritten as they are).
    static void layerRows(const Draw& d, const Box* hide, int n, eng::Bitmap& into, int y0, int y1) {
        // a layer as wide as the picture, opaque, copied or filled whole where
        // nothing hides it: rows lie end to end in both
        const bool rowsInOne = d.alpha >= 256 && d.box.x0 == 0 && d.box.x1 == into.width && d.ox == 0 &&
                               d.e->w == into.width && (d.e->solid || (d.e->flat && (d.e->colour >> 24) == 255));
        for (int y = y0; y < y1; ++y) {
            if (rowsInOne) {
                int end = y;
                while (end < y1 && !hidden(hide, n, end)) ++end;
                if (end > y) {
                    rows(d, into, y, end);
                    y = end - 1;
                    continue;
                }
            }
            // the row's hidden stretches, in order of their start
            Gap gone[kMaxCovers];
            int m = 0;
            for (int k = 0; k < n; ++k) {
                if (y < hide[k].y0 || y >= hide[k].y1) continue;
                Gap g{hide[k].x0, hide[k].x1};
                int at = m++;
                while (at > 0 && gone[at - 1].x0 > g.x0) {
                    gone[at] = gone[at - 1];
                    --at;
                }
                gone[at] = g;
            }
            // and the stretches between them
            Gap shown[kMaxCovers + 1];
            int count = 0;
            int x = d.box.x0;
            for (int k = 0; k < m; ++k) {
                if (gone[k].x0 > x) shown[count++] = {x, gone[k].x0};
                x = std::max(x, gone[k].x1);
            }
            if (x < d.box.x1) shown[count++] = {x, d.box.x1};
            if (count > 0) row(d, into, y, shown, count);
        }
    }

    // Every layer in order, band by band down the picture: a band's pixels stay
    // in the processor's cache while every layer over it is laid on, and the
    // bands are composed side by side.
    void compose(eng::Bitmap& into) {
        hides.clear();
        hideAt.clear();
        std::size_t firstCover = 0;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            hideAt.push_back(static_cast<std::uint32_t>(hides.size()));
            while (firstCover < covers.size() && covers[firstCover].draw <= i) ++firstCover;
            // the boxes that hide the most of it
            Box best[kMaxCovers];
            int n = 0;
            for (std::size_t k = firstCover; k < covers.size(); ++k) {
                Box c = covers[k].box.cut(draws[i].box);
                // a narrow stretch hidden saves less than breaking the rows costs
                if (c.x1 - c.x0 < kMinHidden || c.empty()) continue;
                int at = n < kMaxCovers ? n++ : kMaxCovers;
                if (at == kMaxCovers && c.area() <= best[kMaxCovers - 1].area()) continue;
                if (at == kMaxCovers) at = kMaxCovers - 1;
                while (at > 0 && best[at - 1].area() < c.area()) {
                    best[at] = best[at - 1];
                    --at;
                }
                best[at] = c;
            }
            hides.insert(hides.end(), best, best + n);
        }
        hideAt.push_back(static_cast<std::uint32_t>(hides.size()));
        band_ = std::max(8, kBandBytes / std::max(1, into.width * 4));
        target_ = &into;
        // bands lie apart in the picture: side by side on the workers
        const auto bands = static_cast<std::size_t>((into.height + band_ - 1) / band_);
        if (threadsFor(bands) > 1) {
            side(bands, [this](std::size_t b, Rasteriser&) { composeBand(static_cast<int>(b)); });
        } else {
            for (std::size_t b = 0; b < bands; ++b) composeBand(static_cast<int>(b));
        }
        target_ = nullptr;
    }

    // Band b of the picture being composed: every layer over it, in order.
    void composeBand(int b) {
        eng::Bitmap& into = *target_;
        const int b0 = b * band_, b1 = std::min(into.height, b0 + band_);
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const Draw& d = draws[i];
            const int y0 = std::max(d.box.y0, b0), y1 = std::min(d.box.y1, b1);
            if (y0 >= y1) continue;
            layerRows(d, hides.data() + hideAt[i], static_cast<int>(hideAt[i + 1] - hideAt[i]), into, y0, y1);
        }
    }
};

BitmapCache::BitmapCache() : impl_(std::make_unique<Impl>()) {}
BitmapCache::~BitmapCache() = default;
std::size_t BitmapCache::count() const { return impl_->map.size(); }
std::size_t BitmapCache::bytes() const { return impl_->bytes; }
std::size_t BitmapCache::heldBytes() const {
    std::size_t n = 0;
    for (const auto& [k, e] : impl_->map) n += e.blockBytes;
    return n;
}
std::size_t BitmapCache::budget() const { return impl_->budget(); }
void BitmapCache::setBudget(std::size_t bytes) {
    impl_->fixedBudget = bytes;
    impl_->trim();
}
std::size_t BitmapCache::evictions() const { return impl_->evictions; }
std::size_t BitmapCache::lastPictureBytes() const {
    std::size_t n = 0;
    for (const auto& [k, e] : impl_->map) n += e.used == impl_->picture ? e.blockBytes : 0;
    return n;
}

// ---- the drawer --------------------------------------------------------------------------------

struct VectorDrawer::Impl {
    std::shared_ptr<BitmapCache> cache;
    // The smallest text size in the picture under way: the minimum is a stage
    // size, so a smaller window shows the same layout, only smaller.
    double minPx = eng::kMinTextPx;
    // for measuring text outside a drawing
    Rasteriser text;

    explicit Impl(std::shared_ptr<BitmapCache> c) : cache(c ? std::move(c) : std::make_shared<BitmapCache>()) {}

    BitmapCache::Impl& c() { return cache->impl(); }

    void shapesAt(const std::vector<eng::Shape>& shapes, const Key& key, const eng::Transform& t, double alpha, bool hasTint,
                  std::uint32_t tint) {
        Entry* e = c().layer(key, shapes, t.sx, t.sy, hasTint, tint, minPx);
        c().record(e, static_cast<int>(std::lround(t.tx)), static_cast<int>(std::lround(t.ty)), alpha);
    }

    void tree(const eng::Clip& c, const eng::Transform& base, double alpha, bool hasTint, std::uint32_t tint) {
        if (!c.visible()) return;
        eng::Transform t = c.localTransform().then(base);
        double a = alpha * c.alpha();
        if (a <= 0) return;
        if (c.hasTint()) {
            hasTint = true;
            tint = c.tint();
        }
        if (const eng::FrameArt* f = c.frameArt(); f && !f->shapes.empty()) {
            const std::uint64_t id = f->id ? f->id : contentId(f->shapes);
            shapesAt(f->shapes, keyOf(id, f->tinted, t.sx, t.sy, hasTint, tint, minPx), t, a, hasTint, tint);
        }
        if (const std::vector<eng::Shape>& extra = c.extraShapes(); !extra.empty()) {
            const bool takesTint = std::any_of(extra.begin(), extra.end(), [](const eng::Shape& s) { return s.tinted; });
            shapesAt(extra, keyOf(c.extraShapesId(), takesTint, t.sx, t.sy, hasTint, tint, minPx), t, a, hasTint, tint);
        }
        for (const auto& ch : c.children()) tree(*ch, t, a, hasTint, tint);
    }

    // The picture of the tree over what `into` holds (or over `ground`).
    void picture(const eng::Clip& clip, eng::Bitmap& into, const eng::Transform& base, const std::uint32_t* ground) {
        minPx = eng::kMinTextPx * std::fabs(base.sy);
        c().beginPicture(into.width, into.height);
        if (ground) c().addGround(*ground, into);
        tree(clip, base, 1.0, false, 0);
        c().finish(into);
        c().compose(into);
    }
};

VectorDrawer::VectorDrawer() : impl_(std::make_unique<Impl>(nullptr)) {}
VectorDrawer::VectorDrawer(std::shared_ptr<BitmapCache> cache) : impl_(std::make_unique<Impl>(std::move(cache))) {}
VectorDrawer::~VectorDrawer() = default;

void VectorDrawer::draw(const eng::Clip& clip, eng::Bitmap& into) {
    // composing works on premultiplied pixels; an opaque bitmap already is
    const bool opaque = allOpaque(into);
    if (!opaque) premultiply(into);
    impl_->picture(clip, into, eng::Transform{}, nullptr);
    if (!opaque) unpremultiply(into);
}

void VectorDrawer::drawOpaque(const eng::Clip& clip, eng::Bitmap& into, const eng::Transform& base) {
    impl_->picture(clip, into, base, nullptr);
}

void VectorDrawer::drawOpaqueOn(const eng::Clip& clip, std::uint32_t ground, eng::Bitmap& into, const eng::Transform& base) {
    const std::uint32_t opaque = ground | 0xff000000u;
    impl_->picture(clip, into, base, &opaque);
}

void VectorDrawer::drawShapes(const std::vector<eng::Shape>& shapes, eng::Bitmap& into, const eng::Transform& base) {
    if (shapes.empty() || into.width <= 0 || into.height <= 0) return;
    const bool opaque = allOpaque(into);
    if (!opaque) premultiply(into);
    cairo_surface_t* surf = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(into.pixels.data()),
                                                                CAIRO_FORMAT_ARGB32, into.width, into.height, into.width * 4);
    cairo_t* cr = cairo_create(surf);
    setOptions(cr);
    cairo_translate(cr, base.tx, base.ty);
    for (const eng::Shape& s : shapes) drawShape(cr, s, base.sx, base.sy, false, 0, eng::kMinTextPx * std::fabs(base.sy));
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    cairo_surface_destroy(surf);
    if (!opaque) unpremultiply(into);
}

double VectorDrawer::textWidth(const std::string& text, double px, bool bold) {
    useFont(impl_->text.measurer(), bold, std::max(px, eng::kMinTextPx));
    return widthOf(impl_->text.measurer(), text);
}

VectorDrawer::TextFit VectorDrawer::fitText(const eng::Shape& text, double scaleX, double scaleY) {
    PlacedText t = place(impl_->text.measurer(), text, scaleX, scaleY, eng::kMinTextPx);
    return {t.lines.px, t.lines.lines, t.lines.fits};
}

const std::shared_ptr<BitmapCache>& VectorDrawer::cache() const { return impl_->cache; }
std::size_t VectorDrawer::cachedBitmaps() const { return impl_->cache->count(); }
std::size_t VectorDrawer::cachedBytes() const { return impl_->cache->bytes(); }

}  // namespace platform
