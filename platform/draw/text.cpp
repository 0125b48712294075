// Loading the game's font and laying a text out in its box.
#include "platform/draw/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <iostream>

namespace platform::draw {

namespace {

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

}  // namespace

void useFont(cairo_t* cr, bool bold, double px) {
    cairo_set_font_face(cr, bold ? fonts().bold : fonts().regular);
    cairo_set_font_size(cr, px);
}

double widthOf(cairo_t* cr, const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

void writeLine(cairo_t* cr, const std::string& s, double x, double y) {
    // Filled as outlines: the image backend puts a glyph's bitmap at its origin
    // rounded to a whole pixel, which, at eight or nine pixels to a letter,
    // opens gaps inside words ("Bot toms") and closes others.
    double dx = x, dy = y;
    cairo_user_to_device(cr, &dx, &dy);
    dy = std::round(dy);
    cairo_device_to_user(cr, &dx, &dy);
    cairo_glyph_t* glyphs = nullptr;
    int n = 0;
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), dx, dy, s.c_str(), static_cast<int>(s.size()), &glyphs,
                                         &n, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
        return;
    }
    cairo_new_path(cr);
    cairo_glyph_path(cr, glyphs, n);
    cairo_fill(cr);
    cairo_glyph_free(glyphs);
}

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

eng::Rect textInk(const PlacedText& t, eng::TextAlign align) {
    const Lines& l = t.lines;
    double total = (static_cast<double>(l.lines.size()) - 1) * l.lineH + l.ascent + l.descent;
    double top = t.box.cy() - total / 2;
    double w = 0;
    for (double lw : l.widths) w = std::max(w, lw);
    double x = align == eng::TextAlign::Left ? t.box.x : (align == eng::TextAlign::Right ? t.box.right() - w : t.box.cx() - w / 2);
    return {x - 2, top - 2, w + 4, total + 4};
}

PlacedText place(cairo_t* cr, const eng::Shape& s, double sx, double sy, double minPx) {
    PlacedText t;
    eng::Transform k{sx, sy, 0, 0};
    t.box = k.apply(s.r);
    t.lines = layOut(cr, s.text, t.box.w, t.box.h, s.size * std::fabs(sy), s.bold, minPx);
    return t;
}

const std::string& fontFile(bool bold) { return bold ? fonts().boldFile : fonts().regularFile; }

}  // namespace platform::draw
