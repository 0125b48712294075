// Drawing the engine's shapes with Cairo.
#include "platform/draw/shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/text.h"

namespace platform::draw {

namespace {

// Draws the engine's shapes on a Cairo context and works out beforehand which pixels they may
// touch. deviceBox and drawShape take their colours from inkOf and place text with the same call,
// so given the same arguments the box and the drawing agree. The helpers build a path, fill it and
// stroke it while leaving it in place, and drawShape discards it at the end. Contexts are expected
// to have been through setOptions, which sets the font rendering and the round line joins and
// caps.
void source(cairo_t* cr, std::uint32_t argb) {
    // Channels are straight, not premultiplied: 0x80ff0000 becomes red 1.0 with alpha 128 / 255,
    // about 0.5.
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0, (argb & 0xff) / 255.0,
                          ((argb >> 24) & 0xff) / 255.0);
}

void roundedRect(cairo_t* cr, const eng::Rect& r, double radius) {
    // The radius is held to half the shorter side, so corners cannot overlap: a 100 x 20 rectangle
    // with radius 15 gets 10.
    double k = std::min({static_cast<double>(radius), r.w / 2, r.h / 2});
    if (k <= 0.01) {
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        return;
    }
    // Keeps Cairo from joining the first arc to an earlier current point with a line.
    cairo_new_sub_path(cr);
    // The arcs run from the top right corner through the bottom ones to the top left. Cairo links
    // each to the one before with a line, which draws the sides, and closing the path adds the
    // top.
    cairo_arc(cr, r.right() - k, r.y + k, k, -M_PI / 2, 0);
    cairo_arc(cr, r.right() - k, r.bottom() - k, k, 0, M_PI / 2);
    cairo_arc(cr, r.x + k, r.bottom() - k, k, M_PI / 2, M_PI);
    cairo_arc(cr, r.x + k, r.y + k, k, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Adds to the current path without clearing it, so the caller must start with none.
void pathOf(cairo_t* cr, const eng::Path& ops) {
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
    // A gradient needs some height to run along; without it the first colour is used flat. An
    // invisible first colour still fades into a visible second one.
    if (visibleColour(ink.fill2) && r.h > 0) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, r.y, 0, r.bottom());
        auto stop = [p](double at, std::uint32_t c) {
            cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                                              (c & 0xff) / 255.0, ((c >> 24) & 0xff) / 255.0);
        };
        stop(0, ink.fill);
        stop(1, ink.fill2);
        cairo_set_source(cr, p);
        // The path is preserved so that the outline can be stroked along it afterwards.
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern.
        cairo_pattern_destroy(p);
        return;
    }
    source(cr, ink.fill);
    cairo_fill_preserve(cr);
}

void strokePath(cairo_t* cr, std::uint32_t colour, double width) {
    if (!visibleColour(colour) || width <= 0) return;
    source(cr, colour);
    // The width is in the units of the current scale, so unequal sx and sy make a line thicker one
    // way than the other.
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

void writeText(cairo_t* cr, const PlacedText& t, const eng::Shape& s, std::uint32_t ink) {
    const Lines& l = t.lines;
    // Converted to double before the subtraction, as an unsigned count of zero would wrap. Two
    // lines with lineH 20, ascent 12 and descent 4 total 36; around a centre of 50 their baselines
    // are 44 and 64.
    double total = (static_cast<double>(l.lines.size()) - 1) * l.lineH + l.ascent + l.descent;
    double baseline = t.box.cy() - total / 2 + l.ascent;
    useFont(cr, s.bold, l.px);
    source(cr, ink);
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        double w = l.widths[i];
        double x = s.align == eng::TextAlign::Left ? t.box.x
                                                   : (s.align == eng::TextAlign::Right ? t.box.right() - w : t.box.cx() - w / 2);
        writeLine(cr, l.lines[i], x, baseline + static_cast<double>(i) * l.lineH);
    }
}

}  // namespace

Ink inkOf(const eng::Shape& s, bool hasTint, std::uint32_t tint) {
    // A tint applies only when the shape accepts it and one is given; each colour then has its own
    // shade.
    if (!s.tinted || !hasTint) return {s.argb, s.argb2, s.line};
    return {eng::shadedTint(s.argb, tint, s.shade), eng::shadedTint(s.argb2, tint, s.shade2),
            eng::shadedTint(s.line, tint, s.lineShade)};
}

void setOptions(cairo_t* cr) {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
    // Unhinted metrics keep glyph advances from being rounded to whole pixels.
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// Errs on the large side, and returns an empty box for a shape whose colours show nothing. Text is
// measured through the context; the other kinds use their geometry alone.
eng::Rect deviceBox(cairo_t* cr, const eng::Shape& s, double sx, double sy, bool hasTint, std::uint32_t tint,
                    double minPx) {
    Ink ink = inkOf(s, hasTint, tint);
    eng::Transform k{sx, sy, 0, 0};
    // A stroke reaches half its width past the outline. Width 4 at scale 2 reaches 4 pixels and
    // the box grows by 10, leaving room for antialiasing.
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
            // A zero scale would be an invalid matrix and put the Cairo context in an error state.
            if (s.r.w > 0 && s.r.h > 0) {
                // The unit circle is stretched only while the path is built; restoring first keeps
                // the outline's width from being stretched with it.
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
            // Inset by half the width, so the stroke's outer side falls on the rect: width 4 on 0
            // to 100 follows 2 to 98. A frame too small for its line is not drawn.
            eng::Rect in{s.r.x + w / 2, s.r.y + w / 2, s.r.w - w, s.r.h - w};
            if (in.w > 0 && in.h > 0) {
                // Half the width less, so that the outer side keeps the shape's radius.
                roundedRect(cr, in, std::max(0.0, static_cast<double>(s.radius) - w / 2));
                // A frame's line takes the fill colour, which is also the one deviceBox tests.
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
    // Cairo's save and restore do not cover the path, so without this the next shape would add to
    // it.
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace platform::draw
