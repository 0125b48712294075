#include "platform/vector_drawer.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <unordered_map>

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

// ---- hashing a layer's content ------------------------------------------------------------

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

void hashShape(Hash& h, const eng::Shape& s) {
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

}  // namespace

const std::string& fontFile(bool bold) { return bold ? fonts().boldFile : fonts().regularFile; }

// ---- the drawer --------------------------------------------------------------------------------

struct VectorDrawer::Impl {
    // A row's stretch of pixels that are all opaque (copied) or some see-through
    // (blended); the see-through-only stretches between them are skipped.
    struct Run {
        std::int32_t x = 0, n = 0;
        bool opaque = false;
    };
    struct Entry {
        int x0 = 0, y0 = 0, w = 0, h = 0;  // pixels, from the clip's origin
        std::vector<std::uint32_t> px;     // premultiplied 0xAARRGGBB
        std::vector<Run> runs;             // row by row
        std::vector<std::uint32_t> rowRuns;  // row y's runs start at rowRuns[y]; h + 1 of them
        std::uint64_t used = 0;
    };

    static void findRuns(Entry& e) {
        e.rowRuns.assign(static_cast<std::size_t>(e.h) + 1, 0);
        for (int y = 0; y < e.h; ++y) {
            e.rowRuns[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(e.runs.size());
            const std::uint32_t* row = &e.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(e.w)];
            int x = 0;
            while (x < e.w) {
                std::uint32_t a = row[x] >> 24;
                int end = x + 1;
                if (a == 0) {
                    while (end < e.w && (row[end] >> 24) == 0) ++end;
                } else {
                    const bool opaque = a == 255;
                    while (end < e.w && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
                    Run r{x, end - x, opaque};
                    // short opaque stretches join the blended run beside them
                    if (!e.runs.empty() && e.runs.size() > e.rowRuns[static_cast<std::size_t>(y)] &&
                        e.runs.back().x + e.runs.back().n == x && (!opaque || r.n < 8) && !e.runs.back().opaque) {
                        e.runs.back().n += r.n;
                    } else {
                        e.runs.push_back(r);
                    }
                }
                x = end;
            }
        }
        e.rowRuns[static_cast<std::size_t>(e.h)] = static_cast<std::uint32_t>(e.runs.size());
    }
    std::unordered_map<std::uint64_t, Entry> cache;
    std::size_t bytes = 0;
    std::uint64_t frame = 0;
    // Picture pixels to a stage pixel in the drawing under way (the window's
    // scale): the minimum text size is a stage size, so a smaller window shows
    // the same layout, only smaller.
    double stagePx = 1;
    // for measuring text outside a drawing
    cairo_surface_t* scratchSurface = nullptr;
    cairo_t* scratch = nullptr;

    static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;
    static constexpr double kMaxSide = 8192;

    Impl() {
        scratchSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        scratch = cairo_create(scratchSurface);
        setOptions(scratch);
    }
    ~Impl() {
        cairo_destroy(scratch);
        cairo_surface_destroy(scratchSurface);
    }

    static void setOptions(cairo_t* cr) {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_set_font_options(cr, o);
        cairo_font_options_destroy(o);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }

    // Starts a picture: what was not used for a while goes once the cache is full.
    void beginFrame() {
        ++frame;
        if (bytes <= kMaxBytes) return;
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.used + 2 < frame) {
                bytes -= it->second.px.size() * 4;
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    // A Text shape laid out at the scale shown, in pixels relative to the clip's origin.
    PlacedText place(cairo_t* cr, const eng::Shape& s, double sx, double sy) {
        PlacedText t;
        eng::Transform k{sx, sy, 0, 0};
        t.box = k.apply(s.r);
        t.lines = layOut(cr, s.text, t.box.w, t.box.h, s.size * std::fabs(sy), s.bold, eng::kMinTextPx * stagePx);
        return t;
    }

    // The pixels a shape may touch at that scale, relative to the clip's origin.
    eng::Rect deviceBox(cairo_t* cr, const eng::Shape& s, double sx, double sy, bool hasTint, std::uint32_t tint) {
        Ink ink = inkOf(s, hasTint, tint);
        eng::Transform k{sx, sy, 0, 0};
        const double grow = 2 + std::max(1.0, static_cast<double>(s.lineWidth)) * std::max(std::fabs(sx), std::fabs(sy));
        auto grown = [grow](eng::Rect r) { return eng::Rect{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow}; };
        switch (s.kind) {
            case eng::ShapeKind::Text:
                if (s.text.empty() || !visibleColour(ink.fill)) return {};
                return textInk(place(cr, s, sx, sy), s.align);
            case eng::ShapeKind::Frame:
                return visibleColour(ink.fill) ? grown(k.apply(s.r)) : eng::Rect{};
            case eng::ShapeKind::Path:
                if (!visibleColour(ink.fill) && !visibleColour(ink.fill2) && !visibleColour(ink.line)) return {};
                return grown(k.apply(eng::pathBounds(s.path)));
            default:
                if (!visibleColour(ink.fill) && !visibleColour(ink.fill2) &&
                    !(visibleColour(ink.line) && s.lineWidth > 0)) {
                    return {};
                }
                return grown(k.apply(s.r));
        }
    }

    void drawShape(cairo_t* cr, const eng::Shape& s, double sx, double sy, bool hasTint, std::uint32_t tint) {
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
                if (!s.text.empty() && visibleColour(ink.fill)) writeText(cr, place(cr, s, sx, sy), s, ink.fill);
                break;
        }
        cairo_new_path(cr);
        cairo_restore(cr);
    }

    static void key(Hash& h, const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint,
                    std::uint32_t tint) {
        bool anyTint = false;
        for (const eng::Shape& s : shapes) {
            hashShape(h, s);
            anyTint = anyTint || s.tinted;
        }
        h.add(static_cast<std::int64_t>(std::lround(sx * 4096)));
        h.add(static_cast<std::int64_t>(std::lround(sy * 4096)));
        if (anyTint && hasTint) h.add(tint | 0x1u);
    }

    // The layer's bitmap at that scale and tint: from the cache, or rasterised now.
    const Entry& layer(const std::vector<eng::Shape>& shapes, double sx, double sy, bool hasTint, std::uint32_t tint) {
        Hash h;
        key(h, shapes, sx, sy, hasTint, tint);
        h.add(stagePx);
        auto it = cache.find(h.h);
        if (it != cache.end()) {
            it->second.used = frame;
            return it->second;
        }
        Entry e;
        e.used = frame;
        eng::Rect box;
        for (const eng::Shape& s : shapes) box = box.united(deviceBox(scratch, s, sx, sy, hasTint, tint));
        // a drawing far larger than any picture keeps only what lies near its origin
        double x0 = std::max(-kMaxSide, std::floor(box.x)), y0 = std::max(-kMaxSide, std::floor(box.y));
        double x1 = std::min(kMaxSide, std::ceil(box.right())), y1 = std::min(kMaxSide, std::ceil(box.bottom()));
        if (!box.empty() && x1 > x0 && y1 > y0) {
            e.x0 = static_cast<int>(x0);
            e.y0 = static_cast<int>(y0);
            e.w = static_cast<int>(x1 - x0);
            e.h = static_cast<int>(y1 - y0);
            e.px.assign(static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h), 0);
            cairo_surface_t* surf = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(e.px.data()),
                                                                        CAIRO_FORMAT_ARGB32, e.w, e.h, e.w * 4);
            cairo_t* cr = cairo_create(surf);
            setOptions(cr);
            cairo_translate(cr, -x0, -y0);
            for (const eng::Shape& s : shapes) drawShape(cr, s, sx, sy, hasTint, tint);
            cairo_destroy(cr);
            cairo_surface_flush(surf);
            cairo_surface_destroy(surf);
            findRuns(e);
            bytes += e.px.size() * 4 + e.runs.size() * sizeof(Run);
        }
        return cache.emplace(h.h, std::move(e)).first->second;
    }

    static void compose(const Entry& e, eng::Bitmap& into, int ox, int oy, double alpha) {
        if (e.w == 0) return;
        int x0 = std::max(0, ox + e.x0), y0 = std::max(0, oy + e.y0);
        int x1 = std::min(into.width, ox + e.x0 + e.w), y1 = std::min(into.height, oy + e.y0 + e.h);
        if (x0 >= x1 || y0 >= y1) return;
        auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));
        if (a == 0) return;
        // the bitmap's columns that land inside `into`
        const int cx0 = x0 - ox - e.x0, cx1 = x1 - ox - e.x0;
        for (int y = y0; y < y1; ++y) {
            const auto ey = static_cast<std::size_t>(y - oy - e.y0);
            const std::uint32_t* srow = &e.px[ey * static_cast<std::size_t>(e.w)];
            std::uint32_t* drow = &into.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(into.width)] + (ox + e.x0);
            for (std::uint32_t k = e.rowRuns[ey]; k < e.rowRuns[ey + 1]; ++k) {
                const Run& r = e.runs[k];
                const int b0 = std::max(r.x, cx0), b1 = std::min(r.x + r.n, cx1);
                if (b0 >= b1) continue;
                const std::uint32_t* sp = srow + b0;
                std::uint32_t* dp = drow + b0;
                const auto n = static_cast<std::size_t>(b1 - b0);
                if (a >= 256 && r.opaque) {
                    std::memcpy(dp, sp, n * 4);
                } else if (a >= 256) {
                    for (std::size_t i = 0; i < n; ++i) dp[i] = over(sp[i], dp[i]);
                } else {
                    for (std::size_t i = 0; i < n; ++i) dp[i] = over(fade(sp[i], a), dp[i]);
                }
            }
        }
    }

    void shapesAt(const std::vector<eng::Shape>& shapes, const eng::Transform& t, double alpha, bool hasTint,
                  std::uint32_t tint, eng::Bitmap& into) {
        if (shapes.empty()) return;
        const Entry& e = layer(shapes, t.sx, t.sy, hasTint, tint);
        compose(e, into, static_cast<int>(std::lround(t.tx)), static_cast<int>(std::lround(t.ty)), alpha);
    }

    void tree(const eng::Clip& c, eng::Bitmap& into, const eng::Transform& base, double alpha, bool hasTint,
              std::uint32_t tint) {
        if (!c.visible()) return;
        eng::Transform t = c.localTransform().then(base);
        double a = alpha * c.alpha();
        if (a <= 0) return;
        if (c.hasTint()) {
            hasTint = true;
            tint = c.tint();
        }
        shapesAt(c.shapes(), t, a, hasTint, tint, into);
        shapesAt(c.extraShapes(), t, a, hasTint, tint, into);
        for (const auto& ch : c.children()) tree(*ch, into, t, a, hasTint, tint);
    }
};

VectorDrawer::VectorDrawer() : impl_(std::make_unique<Impl>()) {}
VectorDrawer::~VectorDrawer() = default;

void VectorDrawer::draw(const eng::Clip& clip, eng::Bitmap& into) {
    // composing works on premultiplied pixels; an opaque bitmap already is
    const bool opaque = allOpaque(into);
    if (!opaque) premultiply(into);
    impl_->stagePx = 1;
    impl_->beginFrame();
    impl_->tree(clip, into, eng::Transform{}, 1.0, false, 0);
    if (!opaque) unpremultiply(into);
}

void VectorDrawer::drawOpaque(const eng::Clip& clip, eng::Bitmap& into, const eng::Transform& base) {
    impl_->stagePx = std::fabs(base.sy);
    impl_->beginFrame();
    impl_->tree(clip, into, base, 1.0, false, 0);
}

void VectorDrawer::drawShapes(const std::vector<eng::Shape>& shapes, eng::Bitmap& into, const eng::Transform& base) {
    if (shapes.empty() || into.width <= 0 || into.height <= 0) return;
    const bool opaque = allOpaque(into);
    if (!opaque) premultiply(into);
    cairo_surface_t* surf = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(into.pixels.data()),
                                                                CAIRO_FORMAT_ARGB32, into.width, into.height, into.width * 4);
    cairo_t* cr = cairo_create(surf);
    Impl::setOptions(cr);
    cairo_translate(cr, base.tx, base.ty);
    impl_->stagePx = std::fabs(base.sy);
    for (const eng::Shape& s : shapes) impl_->drawShape(cr, s, base.sx, base.sy, false, 0);
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    cairo_surface_destroy(surf);
    if (!opaque) unpremultiply(into);
}

double VectorDrawer::textWidth(const std::string& text, double px, bool bold) {
    useFont(impl_->scratch, bold, std::max(px, eng::kMinTextPx));
    return widthOf(impl_->scratch, text);
}

VectorDrawer::TextFit VectorDrawer::fitText(const eng::Shape& text, double scaleX, double scaleY) {
    impl_->stagePx = 1;
    PlacedText t = impl_->place(impl_->scratch, text, scaleX, scaleY);
    return {t.lines.px, t.lines.lines, t.lines.fits};
}

std::size_t VectorDrawer::cachedBitmaps() const { return impl_->cache.size(); }
std::size_t VectorDrawer::cachedBytes() const { return impl_->bytes; }

}  // namespace platform
