#include "art/drawings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "stage/character.h"
#include "stage/stage.h"

namespace art {

namespace L = stage::layout;
using wardrobe::Look;
using wardrobe::Palette;
using wardrobe::Shape;

namespace {

constexpr std::uint32_t kFace = 0xffffe0c8;
constexpr std::uint32_t kHairInk = 0xffa06040;  // drawn in the hair colour once tinted

// Twelve clearly different colours; designs pick from them by number.
std::uint32_t tone(int k) {
    static const std::array<std::uint32_t, 12> t = {0xffe0607a, 0xff5f8fd8, 0xff58b070, 0xffb070d0, 0xffe8a040, 0xff48b8b8,
                                                    0xffc85050, 0xff8090a0, 0xffd8c040, 0xff7060c0, 0xff60a0e0, 0xffa07050};
    return t[static_cast<std::size_t>(((k % 12) + 12) % 12)];
}

template <std::size_t N>
std::uint32_t pick(const std::array<std::uint32_t, N>& colours, int k) {
    return colours[static_cast<std::size_t>(std::clamp(k, 1, static_cast<int>(N)) - 1)];
}

std::uint32_t darker(std::uint32_t argb) {
    auto ch = [argb](int shift) { return ((argb >> shift) & 0xffu) * 3 / 5; };
    return 0xff000000u | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

std::uint32_t withAlpha(std::uint32_t argb, std::uint32_t a) { return (argb & 0x00ffffffu) | (a << 24); }

Shapes head() { return {ellipse(90, 20, 120, 140, kFace, false)}; }

// ---- the figure -------------------------------------------------------------------------

Shapes figure() {
    return {tinted(ellipse(90, 20, 120, 140, kFace, false)), tinted(rect(120, 150, 60, 30, kFace, false)),
            tinted(rect(95, 175, 110, 230, kFace, false)),   tinted(rect(60, 185, 30, 200, kFace, false)),
            tinted(rect(210, 185, 30, 200, kFace, false)),   tinted(rect(105, 400, 35, 200, kFace, false)),
            tinted(rect(160, 400, 35, 200, kFace, false))};
}

// ---- the face ---------------------------------------------------------------------------

// Each eye design its own shape: height, width and spacing vary with the number.
struct EyeBox {
    double h, w, lx, rx, y;
};
EyeBox eyeBox(int d) {
    double h = 12 + (d % 6) * 3, w = 24 + (d % 4) * 3, gap = 10 + (d % 3) * 4;
    return {h, w, 150 - gap / 2 - w, 150 + gap / 2, 78 - h / 2};
}

Shapes eyes(int d) {
    EyeBox e = eyeBox(d);
    Shapes s = {ellipse(e.lx, e.y, e.w, e.h, 0xffffffff, false), ellipse(e.rx, e.y, e.w, e.h, 0xffffffff, false)};
    if (d > 12) {
        s.push_back(rect(e.lx - 2, e.y - 4, e.w + 4, 3, ink, false));
        s.push_back(rect(e.rx - 2, e.y - 4, e.w + 4, 3, ink, false));
    }
    return s;
}

Shapes irises(int d, std::uint32_t colour) {
    EyeBox e = eyeBox(d);
    double iw = std::min(e.w - 6, e.h + 2);
    return {ellipse(e.lx + (e.w - iw) / 2, e.y + 1, iw, e.h - 2, colour, false),
            ellipse(e.rx + (e.w - iw) / 2, e.y + 1, iw, e.h - 2, colour, false)};
}

// Brows over the eyes: thickness, width and height vary with the number; the
// second half are arched.
Shapes brows(int d) {
    double t = 3 + d % 4, w = 22 + (d % 5) * 3, y = 54 + (d % 3) * 3;
    std::uint32_t col = d % 2 ? 0xff5a3a28 : 0xff2c2024;
    Shapes s = {rect(150 - 8 - w, y, w, t, col, false), rect(158, y, w, t, col, false)};
    if (d > 11) {
        s.push_back(rect(150 - 8 - w * 0.7, y - 3, w * 0.4, t, col, false));
        s.push_back(rect(158 + w * 0.3, y - 3, w * 0.4, t, col, false));
    }
    return s;
}

eng::Rect mouthBox(int d) {
    double w = 16 + (d % 5) * 6, h = 5 + (d % 4) * 3;
    return {150 - w / 2, 122 - h / 2, w, h};
}

// The plain designs draw in their own colour, with a line across.
Shapes plainMouth(int d) {
    eng::Rect b = mouthBox(d);
    return {ellipse(b.x, b.y, b.w, b.h, tone(d), false),
            rect(b.x + 3, b.y + b.h / 2 - 1, b.w - 6, 2, d % 2 ? 0xffffffff : ink, false)};
}

Shapes colouredMouth(int d, std::uint32_t colour) {
    eng::Rect b = mouthBox(d);
    return {ellipse(b.x, b.y, b.w, b.h, colour, false)};
}

// Design 1 is a bare face; the others blush both cheeks in a colour and size
// of the design, and the even ones add eye shadow.
Shapes makeup(int d) {
    if (d == 1) return {};
    std::uint32_t col = withAlpha(tone(d), 0xb0);
    double w = 12 + ((d - 1) / 6) * 8, h = 8 + (d % 4) * 2;
    Shapes s = {ellipse(112 - w / 2, 100, w, h, col, false), ellipse(188 - w / 2, 100, w, h, col, false)};
    if (d % 2 == 0) {
        std::uint32_t lid = withAlpha(tone(d + 5), 0x90);
        s.push_back(rect(112, 66, 30, 5, lid, false));
        s.push_back(rect(158, 66, 30, 5, lid, false));
    }
    return s;
}

// ---- the stage ---------------------------------------------------------------------------

// The stage above the window area in a colour of the design, with 0 to 3
// bands and a row of dots on every other design.
Shapes backdrop(int d) {
    Shapes s = {rect(0, 0, L::stageW, L::winY, withAlpha(tone(d), 0x50), false)};
    int bands = (d - 1) / 12;
    for (int b = 0; b < bands; ++b) s.push_back(rect(0, 120.0 + b * 160, L::stageW, 40, 0x60ffffff, false));
    if (d % 2 == 0) {
        for (int k = 0; k < 6; ++k) s.push_back(ellipse(30 + k * 110, 620, 36, 36, 0x70ffffff, false));
    }
    return s;
}

// A stand beside the character: base, column and top, in a colour and shape of the design.
Shapes stand(int d) {
    std::uint32_t col = tone(d * 5);
    double colW = 24 + (d % 3) * 14;
    Shapes s = {rect(30, 650, 120, 24, col, false), rect(90 - colW / 2, 520, colW, 130, col, false)};
    switch ((d - 1) / 6) {
        case 0: s.push_back(ellipse(50, 450, 80, 80, col, false)); break;
        case 1: s.push_back(rect(45, 470, 90, 50, col, false)); break;
        default: s.push_back(ellipse(30, 480, 120, 40, col, false)); break;
    }
    s.push_back(text(60, 590, 60, 30, std::to_string(d), 0xffffffff));
    return s;
}

// ---- hair --------------------------------------------------------------------------------

Shapes hairStyle(int s) {
    Shapes out{tinted(rect(88, 10, 124, 24, kHairInk, false))};
    // the fringe: a number of locks and a length of its own per style
    int locks = 2 + s % 5;
    double len = 16 + (s / 5) * 5, w = 124.0 / locks;
    for (int k = 0; k < locks; ++k) out.push_back(tinted(ellipse(88 + k * w, 22, w, len, kHairInk, false)));
    if (s % 3 == 0) {
        out.push_back(tinted(rect(80, 24, 14, 44 + s, kHairInk, false)));
        out.push_back(tinted(rect(206, 24, 14, 44 + s, kHairInk, false)));
    }
    return out;
}

Shapes hairDesign(int s, int d) {
    double len = 36 + d * 9;
    Shapes out{tinted(rect(78, 30, 16, len, kHairInk, false)), tinted(rect(206, 30, 16, len, kHairInk, false))};
    if ((s + d) % 2 == 0) out.push_back(tinted(ellipse(130, -14, 40, 28, kHairInk, false)));
    return out;
}

Shapes ornaments(std::uint32_t colour) { return {ellipse(92, 20, 22, 14, colour, false), ellipse(186, 20, 22, 14, colour, false)}; }

// ---- legs --------------------------------------------------------------------------------

constexpr double kLx = 105, kRx = 160, kLegW = 35, kLegTop = 400, kAnkle = 598;

// the kind's legs carry the skin: bodyset() tints them
Shapes legs() {
    return {tinted(rect(kLx, kLegTop, kLegW, kAnkle - kLegTop, kFace, false)),
            tinted(rect(kRx, kLegTop, kLegW, kAnkle - kLegTop, kFace, false))};
}

// each design its own shoe: sole length and heel height vary with the frame
Shapes shoes(int F) {
    double toe = 6 + (F % 3) * 5, heel = (F % 4) * 4;
    return {rect(kLx - toe, kAnkle + 12, kLegW + toe, 6, ink, false), rect(kLx + kLegW - 8, kAnkle + 18, 8, heel, ink, false),
            rect(kRx, kAnkle + 12, kLegW + toe, 6, ink, false), rect(kRx, kAnkle + 18, 8, heel, ink, false)};
}

// kind 1 reaches the hips, kind 2 the knees, kind 3 the ankles; even designs are
// striped, odd ones have a cuff
Shapes stockings(int K, int F, std::uint32_t col) {
    const double top = K == 1 ? 404 : (K == 2 ? 490 : 566);
    double toe = 6 + (F % 3) * 5;
    std::uint32_t shoe = darker(col);
    Shapes s{rect(kLx, top, kLegW, kAnkle - top, col, false), rect(kRx, top, kLegW, kAnkle - top, col, false),
             rect(kLx - toe, kAnkle, kLegW + toe, 12, shoe, false), rect(kRx, kAnkle, kLegW + toe, 12, shoe, false)};
    if (F % 2 == 0) {
        for (double y = top + 12; y + 6 < kAnkle; y += 24) {
            s.push_back(rect(kLx, y, kLegW, 6, 0x80ffffff, false));
            s.push_back(rect(kRx, y, kLegW, 6, 0x80ffffff, false));
        }
    } else {
        s.push_back(rect(kLx - 2, top, kLegW + 4, 8, shoe, false));
        s.push_back(rect(kRx - 2, top, kLegW + 4, 8, shoe, false));
    }
    return s;
}

// ---- garments ------------------------------------------------------------------------------

// A piece of clothing filling its region: its cut varies with the design, its
// pattern with the design too, its colour with the colour.
Shapes garment(eng::Rect r, int d, std::uint32_t col) {
    Shapes s;
    switch (d % 4) {
        case 0: s.push_back(rect(r.x, r.y, r.w, r.h, col, false)); break;
        case 1: s.push_back(ellipse(r.x, r.y, r.w, r.h, col, false)); break;
        case 2:  // wider at the bottom
            for (int k = 0; k < 4; ++k) {
                double inset = (3 - k) * r.w / 16;
                s.push_back(rect(r.x + inset, r.y + k * r.h / 4, r.w - 2 * inset, r.h / 4 + 1, col, false));
            }
            break;
        default:  // wider at the top
            for (int k = 0; k < 4; ++k) {
                double inset = k * r.w / 16;
                s.push_back(rect(r.x + inset, r.y + k * r.h / 4, r.w - 2 * inset, r.h / 4 + 1, col, false));
            }
            break;
    }
    const std::uint32_t trim = 0x70ffffff;
    switch ((d / 4) % 3) {
        case 0:
            for (double y = r.y + r.h / 6; y < r.bottom() - 4; y += r.h / 3) s.push_back(rect(r.x + 4, y, r.w - 8, 4, trim, false));
            break;
        case 1:
            for (int k = 1; k <= 3; ++k) s.push_back(ellipse(r.x + k * r.w / 4 - 4, r.cy() - 4, 8, 8, trim, false));
            break;
        default: s.push_back(rect(r.x, r.bottom() - 6, r.w, 6, darker(col), false)); break;
    }
    return s;
}

// Where each piece of clothing sits on the figure when its row gives no region.
eng::Rect clothesBox(Shape s) {
    switch (s) {
        case Shape::Sleeves: return {58, 182, 184, 130};
        case Shape::Top: return {92, 172, 116, 150};
        case Shape::Collar: return {108, 150, 84, 44};
        case Shape::Cape: return {72, 160, 156, 250};
        case Shape::Skirt: return {90, 318, 120, 160};
        case Shape::Hem: return {84, 440, 132, 54};
        case Shape::Panniers: return {78, 330, 144, 140};
        case Shape::Ribbon: return {118, 2, 64, 40};
        case Shape::Accessory: return {60, 96, 40, 40};
        case Shape::Held: return {236, 320, 60, 110};
        default: return {100, 180, 100, 200};
    }
}

bool isClothes(Shape s) { return s >= Shape::Garment; }

// The box a shape's drawings fill in their own coordinates.
eng::Rect ownBox(Shape s) {
    switch (s) {
        case Shape::Eyes:
        case Shape::Brows:
        case Shape::Mouth:
        case Shape::Makeup: return {88, 18, 124, 144};  // the head
        case Shape::Hair: return {76, -16, 148, 166};
        case Shape::Legs: return {90, 396, 120, 230};
        case Shape::Backdrop: return {0, 0, L::stageW, L::winY};
        case Shape::Stand: return {20, 440, 140, 240};
        case Shape::Figure: return {60, 20, 180, 580};
        default: break;
    }
    return clothesBox(s);
}

// Moves a shape's drawing into the look's region, where it gives one.
Shapes placed(const Look& look, Shapes s) {
    if (look.region.empty() || isClothes(look.shape)) return s;
    eng::Rect from = ownBox(look.shape);
    Shapes out = fit(s, from, look.region.x, look.region.y, look.region.w, look.region.h);
    for (std::size_t i = 0; i < out.size() && i < s.size(); ++i) out[i].tinted = s[i].tinted;
    return out;
}

eng::Rect garmentBox(const Look& look) { return look.region.empty() ? clothesBox(look.shape) : look.region; }

// Clothes in their box: sleeves are two garments, one on each arm.
Shapes clothes(const Look& look, int d, std::uint32_t col) {
    eng::Rect r = garmentBox(look);
    if (look.shape != Shape::Sleeves) return garment(r, d, col);
    double w = r.w * 0.2;
    Shapes s = garment({r.x, r.y, w, r.h}, d, col);
    Shapes right = garment({r.right() - w, r.y, w, r.h}, d, col);
    s.insert(s.end(), right.begin(), right.end());
    return s;
}

}  // namespace

std::uint32_t paletteColour(Palette p, int k) {
    switch (p) {
        case Palette::Tones: return tone(k);
        case Palette::Eyes:
            return pick(std::array<std::uint32_t, 7>{0xff6b4226, 0xff3d7cc9, 0xff3f9a56, 0xff8a5ac8, 0xff7d8590, 0xffc8404a, 0xffd9a420}, k);
        case Palette::Lips:
            return pick(std::array<std::uint32_t, 7>{0xffd86a78, 0xffc04a5a, 0xffe88a60, 0xffb03a80, 0xff8a3040, 0xffe8a0b0, 0xff7050a0}, k);
        case Palette::Hair: return stage::hairColour(k);
        case Palette::Skin: return stage::skinColour(k);
        case Palette::Ornaments:
            return pick(std::array<std::uint32_t, 12>{0xffffffff, 0xff202020, 0xffe04050, 0xfff08a30, 0xfff0d040, 0xff60c060,
                                                      0xff40b0c0, 0xff4070e0, 0xff8050d0, 0xffe070c0, 0xffc0a070, 0xff909aa8},
                        k);
        case Palette::Cloth:
            return pick(std::array<std::uint32_t, 12>{0xfff4f0ea, 0xff2a2630, 0xffd8485a, 0xff4a78c8, 0xff58a868, 0xfff0c048,
                                                      0xff9a64c8, 0xffff9ac0, 0xff8a5a3a, 0xff9aa4b0, 0xff38b0b0, 0xffe87a30},
                        k);
    }
    return tone(k);
}

Shapes drawLevel(const Look& look, Layer layer, int outer, int design, int colour, bool coloured) {
    const std::uint32_t col = paletteColour(look.palette, colour);
    Shapes s;
    switch (look.shape) {
        case Shape::None: break;
        case Shape::Figure:
            if (layer != Layer::Colour) s = figure();
            break;
        case Shape::Eyes: s = layer == Layer::Colour ? irises(design, col) : eyes(design); break;
        case Shape::Brows:
            if (layer == Layer::Design) s = brows(design);
            break;
        case Shape::Mouth:
            // a coloured mouth is drawn by its colour child, a plain one by its own frame
            if (layer == Layer::Colour) s = colouredMouth(design, col);
            if (layer == Layer::Design && !coloured) s = plainMouth(design);
            break;
        case Shape::Makeup:
            if (layer == Layer::Design) s = makeup(design);
            break;
        case Shape::Backdrop:
            if (layer == Layer::Design) s = backdrop(design);
            break;
        case Shape::Stand:
            if (layer == Layer::Design) s = stand(design);
            break;
        case Shape::Hair:
            if (layer == Layer::Outer) s = hairStyle(outer);
            if (layer == Layer::Design) s = hairDesign(outer, design);
            if (layer == Layer::Colour) s = ornaments(col);
            break;
        case Shape::Legs:
            if (layer == Layer::Outer) s = legs();
            // design frames without a design (frame 1 of every kind) carry no colour and show no shoe
            if (layer == Layer::Design && coloured) s = shoes(design);
            if (layer == Layer::Colour) s = stockings(outer, design, col);
            break;
        default:  // clothes: the colour child draws the piece; a design without colours draws it in its own tone
            if (layer == Layer::Colour) s = clothes(look, design + outer, col);
            // frame 1 of the clothes (no colour child) is the piece taken off
            if (layer == Layer::Design && !coloured && design > 1) s = clothes(look, design + outer, tone(design));
            break;
    }
    return placed(look, std::move(s));
}

Shapes thumbnail(const Look& look, int design, int colour, double w, double h) {
    Shapes s;
    // the parts of the face on a head; a mouth alone, close up
    bool face = look.shape == Shape::Eyes || look.shape == Shape::Brows || look.shape == Shape::Makeup;
    eng::Rect from = look.region.empty() ? ownBox(look.shape) : look.region;
    if (face) s = placed(look, head());
    if (look.shape == Shape::Backdrop) s.push_back(rect(0, 0, L::stageW, L::winY, paper, false));
    Shapes d = drawLevel(look, Layer::Design, 0, design, 0, colour > 0);
    s.insert(s.end(), d.begin(), d.end());
    if (colour > 0) {
        Shapes c = drawLevel(look, Layer::Colour, 0, design, colour, true);
        s.insert(s.end(), c.begin(), c.end());
    }
    if (look.shape == Shape::Mouth && look.region.empty()) from = {116, 104, 68, 36};
    return fit(s, from, 2, 4, w - 4, h - 26);
}

PreviewPlace previewPlace(const Look& look) {
    switch (look.shape) {
        case Shape::Backdrop: return {205, 352, 0.36, {}};
        case Shape::Stand: return {250, -90, 1, {}};
        case Shape::Legs: return {170, -50, 1, {}};
        case Shape::Hair: return {L::kyaraX, 360, 1, {}};
        case Shape::Brows:
        case Shape::Makeup: {
            // the face as the character shows it, moved into the item clip
            Shapes face = fit(head(), {90, 20, 120, 140}, L::kyaraX + 90, 330 + 20, 120, 140);
            return {L::kyaraX, 330, 1, face};
        }
        default:
            if (isClothes(look.shape)) {
                // the piece alone, centred in the dialog's preview box (180, 330, 280, 240), shrunk to fit
                eng::Rect r = garmentBox(look);
                double s = std::min({1.0, 260 / r.w, 220 / r.h});
                return {320 - r.cx() * s, 450 - r.cy() * s, s, {}};
            }
            return {L::kyaraX, 330, 1, {}};
    }
}

namespace {

void buildPart(eng::Library& lib, const std::string& cls, const stage::PartDef& def, const Look& look, int outer,
               bool nestedLevel) {
    eng::ClipArt art;
    const int frames = std::max(1, def.frames);
    art.frames.resize(static_cast<std::size_t>(frames));
    // a part with a nested clip shows its styles or kinds; the nested clip the designs
    const bool outerLevel = !def.nestedName.empty() && !nestedLevel;
    for (int f = 1; f <= frames; ++f) {
        eng::FrameArt& fa = art.frames[static_cast<std::size_t>(f - 1)];
        int colours = def.coloursOn(f);
        if (outerLevel) {
            fa.shapes = drawLevel(look, Layer::Outer, f, 0, 0, false);
        } else {
            fa.shapes = drawLevel(look, Layer::Design, outer, f, 0, colours > 0);
        }
        auto nested = def.nested.find(f);
        if (nested != def.nested.end() && !def.nestedName.empty()) {
            std::string ncls = stage::nestedPartClass(cls, f, def.nestedName);
            buildPart(lib, ncls, nested->second, look, f, true);
            fa.children.push_back({def.nestedName, ncls});
        }
        if (colours > 0) {
            std::string ccls = stage::colourClass(cls, f);
            eng::ClipArt cv;
            for (int c = 1; c <= colours; ++c) cv.frames.push_back(frame(drawLevel(look, Layer::Colour, outer, f, c, true)));
            lib.setArt(ccls, std::move(cv));
            for (const auto& n : def.colourChildren) fa.children.push_back({n, ccls});
        }
    }
    lib.setArt(cls, std::move(art));
}

}  // namespace

void partArt(eng::Library& lib, const stage::Catalog& catalog, const std::map<std::string, Look>& looks) {
    auto lookOf = [&looks](const std::string& name) {
        auto it = looks.find(name);
        return it == looks.end() ? Look{} : it->second;
    };
    eng::ClipArt kyara;
    kyara.frames.resize(1);
    for (const auto& p : catalog.characterParts) {
        std::string cls = stage::partClass("kyara", p.name);
        buildPart(lib, cls, p.def, lookOf(p.name), 0, false);
        kyara.frames[0].children.push_back({p.name, cls});
    }
    lib.setArt("kyara", std::move(kyara));
    for (const auto& p : catalog.stageParts) buildPart(lib, stage::partClass("stage", p.name), p.def, lookOf(p.name), 0, false);
}

}  // namespace art
