#include "art/drawings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/parts.h"
#include "art/pen.h"
#include "stage/character.h"
#include "stage/stage.h"

namespace art {

namespace L = stage::layout;
namespace P = parts;
using wardrobe::Look;
using wardrobe::Palette;
using wardrobe::Shape;

namespace {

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

bool isClothes(Shape s) { return s >= Shape::Garment; }
bool isFace(Shape s) { return s == Shape::Eyes || s == Shape::Brows || s == Shape::Mouth || s == Shape::Makeup; }

// The box a shape's drawings fill in their own coordinates.
eng::Rect ownBox(Shape s) {
    switch (s) {
        case Shape::Eyes:
        case Shape::Brows:
        case Shape::Mouth:
        case Shape::Makeup: return {76, 20, 148, 150};  // the head
        case Shape::Hair: return {56, 0, 188, 340};
        case Shape::BackHair: return {24, 0, 252, 600};
        case Shape::Legs: return {96, 376, 108, 256};
        case Shape::Backdrop: return {0, 0, L::stageW, L::winY};
        case Shape::Stand: return {20, 400, 140, 282};
        case Shape::Figure: return {56, 0, 188, 622};
        default: break;
    }
    return P::clothesBox(s);
}

// Moves a shape's drawing into the look's region, where it gives one (clothes
// are drawn in their region by their own drawing).
Shapes placed(const Look& look, Shapes s) {
    if (look.region.empty() || isClothes(look.shape)) return s;
    const eng::Rect from = ownBox(look.shape), to = look.region;
    return fit(s, from, to.x, to.y, to.w, to.h);
}

// A patch of skin behind a part of the face seen alone.
eng::Shape skinPatch(eng::Rect r, double radius = 14) {
    return panel(r.x, r.y, r.w, r.h, lighter(P::kSkin, 0.2), P::kSkin, radius, 0, 0, false);
}

void add(Shapes& to, const Shapes& more) { to.insert(to.end(), more.begin(), more.end()); }

std::uint32_t pieceColour(const Look& look, int outer, int design, int colour) {
    return colour > 0 ? choiceColour(look, outer, design, colour) : tone(design);
}

}  // namespace

std::uint32_t paletteColour(Palette p, int k) {
    switch (p) {
        case Palette::Tones: return tone(k);
        case Palette::Eyes:
            return pick(std::array<std::uint32_t, 7>{0xff8a5a36, 0xff3d7cc9, 0xff3f9a56, 0xff8a5ac8, 0xff7d8590, 0xffc8404a, 0xffd9a420}, k);
        case Palette::Lips:
            // a rose and a red apart enough to be told at a glance, as a design of two shows them
            return pick(std::array<std::uint32_t, 7>{0xffe67e96, 0xffb81e2e, 0xffee8a48, 0xffa83a80, 0xff6a1e30, 0xffb88878, 0xff6e4aa8}, k);
        case Palette::Hair: return stage::hairColour(k);
        case Palette::Skin: return stage::skinColour(k);
        case Palette::Ornaments:
            return pick(std::array<std::uint32_t, 12>{0xfffaf8f4, 0xff302830, 0xffe04050, 0xfff08a30, 0xfff0d040, 0xff60c060,
                                                      0xff40b0c0, 0xff4070e0, 0xff8050d0, 0xffe070c0, 0xffc0a070, 0xff909aa8},
                        k);
        case Palette::Cloth: return choiceColour(Look{.palette = Palette::Cloth}, 0, 2, k);
    }
    return tone(k);
}

Shapes drawLevel(const Look& look, Layer layer, int outer, int design, int colour, bool coloured) {
    const std::uint32_t col = choiceColour(look, outer, design, colour);
    Shapes s;
    switch (look.shape) {
        case Shape::None: break;
        case Shape::Figure:
            if (layer != Layer::Colour) s = P::figure();
            break;
        case Shape::Eyes: s = layer == Layer::Colour ? P::irises(design, col) : P::eyes(design); break;
        case Shape::Brows:
            if (layer == Layer::Design) s = P::brows(design);
            break;
        case Shape::Mouth:
            // a coloured mouth is drawn by its colour child, a plain one by its own frame
            if (layer == Layer::Colour) s = P::mouth(design, col);
            if (layer == Layer::Design && !coloured) s = P::mouth(design, P::mouthColour(design));
            break;
        case Shape::Makeup:
            if (layer == Layer::Design) s = P::makeup(design);
            break;
        case Shape::Backdrop:
            if (layer == Layer::Design) {
                s = P::backdropGround(design);
                add(s, P::backdropFeatures(design));
            }
            break;
        case Shape::Stand:
            if (layer == Layer::Design) s = P::stand(design);
            break;
        case Shape::Hair:
        case Shape::BackHair: {
            const bool back = look.shape == Shape::BackHair;
            if (layer == Layer::Outer) s = back ? P::hairBack(outer) : P::hairFront(outer);
            if (layer == Layer::Design) s = back ? P::hairBackDesign(outer, design) : P::hairFrontDesign(outer, design);
            if (layer == Layer::Colour) s = P::hairOrnaments(outer, design, col, back);
            break;
        }
        case Shape::Legs:
            // the kind's legs carry the skin; the colour child the stockings and shoes
            if (layer == Layer::Outer) s = P::legs();
            if (layer == Layer::Colour) s = P::legwear(outer, design, col);
            break;
        case Shape::Sleeves:
            // an arm kind carries the hands, drawn over the skirts and under the tops; its sleeve clip over them
            if (layer == Layer::Outer) {
                s = P::hands();
                break;
            }
            [[fallthrough]];
        default:  // clothes: the colour child draws the piece; a design without colours draws it in its own tone
            if (layer == Layer::Colour) s = P::clothes(look, outer, design, col);
            // frame 1 of the clothes (no colour child) is the piece taken off
            if (layer == Layer::Design && !coloured && design > 1) s = P::clothes(look, outer, design, tone(design));
            break;
    }
    return placed(look, std::move(s));
}

namespace {

// A picture of one choice in three layers: what it is seen on, the choice, and
// what lies over it (the head and front hair over back hair).
struct Layers {
    Shapes under, choice, over;
    Shapes whole() const {
        Shapes s = under;
        add(s, choice);
        add(s, over);
        return s;
    }
    Shapes ground() const {
        Shapes s = under;
        add(s, over);
        return s;
    }
};

Layers pictureLayers(const Look& look, int outer, int design, int colour) {
    Layers l;
    Shapes& s = l.choice;
    const Shape sh = look.shape;
    switch (sh) {
        case Shape::None: return l;
        case Shape::Eyes:
            l.under.push_back(skinPatch({88, 68, 124, 60}));
            add(s, P::eyes(design));
            add(s, P::irises(design, choiceColour(look, outer, design, std::max(1, colour))));
            break;
        case Shape::Brows:
            l.under.push_back(skinPatch({98, 60, 104, 34}));
            add(s, P::brows(design));
            break;
        case Shape::Mouth:
            l.under.push_back(skinPatch({126, 122, 48, 34}));
            add(s, P::mouth(design, colour > 0 ? choiceColour(look, outer, design, colour) : P::mouthColour(design)));
            break;
        case Shape::Makeup:
            add(l.under, baked(P::head(), P::kSkin));
            add(l.under, P::eyes(1));
            add(l.under, P::irises(1, paletteColour(Palette::Eyes, 1)));
            add(l.under, P::mouth(1, P::mouthColour(1)));
            add(s, P::makeup(design));
            break;
        case Shape::Hair:
        case Shape::BackHair: {
            // a hair design is seen on its style, a style on the head
            const bool back = sh == Shape::BackHair;
            Shapes& style = design > 0 ? l.under : s;
            if (!back) add(l.under, baked(P::head(), P::kSkin));
            add(style, baked(back ? P::hairBack(outer) : P::hairFront(outer), P::kHair));
            add(s, baked(back ? P::hairBackDesign(outer, design) : P::hairFrontDesign(outer, design), P::kHair));
            if (colour > 0) add(s, P::hairOrnaments(outer, design, choiceColour(look, outer, design, colour), back));
            if (back) {
                add(l.over, baked(P::bust(), P::kSkin));
                add(l.over, baked(P::hairFront(1), P::kHair));
            }
            break;
        }
        case Shape::Legs:
            add(l.under, baked(P::legs(), P::kSkin));
            if (colour > 0) add(s, P::legwear(std::max(1, outer), design, choiceColour(look, std::max(1, outer), design, colour)));
            break;
        case Shape::Figure: add(s, baked(P::figure(), colour > 0 ? paletteColour(Palette::Skin, colour) : P::kSkin)); break;
        case Shape::Backdrop:
            add(l.under, P::backdropGround(design));
            add(s, P::backdropFeatures(design));
            break;
        case Shape::Stand: add(s, P::stand(design)); break;
        default: add(s, P::clothes(look, outer > 0 ? outer : 3, design, pieceColour(look, outer, design, colour))); break;
    }
    if (!isClothes(sh) && sh != Shape::Backdrop && sh != Shape::Stand) {
        for (Shapes* layer : {&l.under, &l.choice, &l.over}) *layer = placed(look, std::move(*layer));
    }
    return l;
}

// The parts of the face seen on a patch of skin alone.
bool patchOnly(Shape s) { return s == Shape::Eyes || s == Shape::Brows || s == Shape::Mouth; }

// A part drawn within `from` that fills less than kSmall of the box it is
// fitted to either way: the box about it, inside `from`, that it fills kCloser of.
constexpr double kSmall = 0.45, kCloser = 0.6;

eng::Rect closerOn(const eng::Rect& part, const eng::Rect& from, const eng::Rect& box) {
    if (part.empty() || from.empty()) return from;
    const double s = std::min(box.w / from.w, box.h / from.h);
    const double fills = std::max(part.w * s / box.w, part.h * s / box.h);
    if (fills >= kSmall) return from;
    // never so close that the part leaves the box
    const double k = std::max({fills / kCloser, part.w / from.w, part.h / from.h}), w = from.w * k, h = from.h * k;
    const double x = std::clamp(part.cx() - w / 2, from.x, from.right() - w), y = std::clamp(part.cy() - h / 2, from.y, from.bottom() - h);
    return {x, y, w, h};
}

// The left half of a face's part, on its own patch of skin: what a narrow tile has room for.
Layers leftHalf(const Look& look, int design, int colour) {
    Shapes under, whole;
    eng::Rect patch;
    switch (look.shape) {
        case Shape::Eyes:
            patch = {90, 68, 60, 60};
            whole = P::eyes(design);
            add(whole, P::irises(design, choiceColour(look, 0, design, std::max(1, colour))));
            break;
        case Shape::Brows:
            patch = {98, 62, 48, 30};
            whole = P::brows(design);
            break;
        default:
            patch = {86, 64, 64, 82};
            under = P::eyes(1);
            add(under, P::irises(1, paletteColour(Palette::Eyes, 1)));
            whole = P::makeup(design);
            break;
    }
    Layers l;
    l.under = {skinPatch(patch)};
    for (const eng::Shape& sh : under) {
        if (sh.r.cx() < P::kCx) l.under.push_back(sh);
    }
    for (const eng::Shape& sh : whole) {
        if (sh.r.cx() < P::kCx) l.choice.push_back(sh);
    }
    l.under = placed(look, std::move(l.under));
    l.choice = placed(look, std::move(l.choice));
    return l;
}

}  // namespace

Shapes picture(const Look& look, int outer, int design, int colour) { return pictureLayers(look, outer, design, colour).whole(); }

TilePicture tilePicture(const Look& look, int outer, int design, int colour, const eng::Rect& box) {
    const bool narrow = box.w < box.h * 0.8;
    Layers l;
    if (narrow && (look.shape == Shape::Eyes || look.shape == Shape::Brows || look.shape == Shape::Makeup)) {
        l = leftHalf(look, design, colour);
    } else if (look.shape == Shape::Backdrop) {
        // the scene drawn as wide as the tile has room for
        const double width = std::min<double>(L::stageW, L::winY * box.w / box.h);
        l.under = P::backdropGround(design, width);
        l.choice = P::backdropFeatures(design, width);
    } else {
        l = pictureLayers(look, outer, design, colour);
    }
    eng::Rect from = boundsOf(l.whole());
    if (from.empty()) {
        // nothing worn: a crossed-out ring
        const double d = std::min(box.w, box.h) * 0.5, x = box.cx() - d / 2, y = box.cy() - d / 2;
        eng::Shape r = ellipse(x, y, d, d, 0, false);
        r.line = 0xffcdbfdc;
        r.lineWidth = 3;
        return {{r, strokeThrough({{x + d * 0.2, y + d * 0.8}, {x + d * 0.8, y + d * 0.2}}, 0xffcdbfdc, 3)}, {}};
    }
    // the designs of one hair style are seen at the style's size, a face's parts at
    // the size of their patch of skin
    if (((look.shape == Shape::Hair || look.shape == Shape::BackHair) && design > 0) || isFace(look.shape)) from = boundsOf(l.ground());
    if (patchOnly(look.shape)) {
        // a small part of the face (a dot of a mouth, a thin crescent of an eye) is
        // seen closer, on a patch of skin cut to fill the tile still
        const eng::Rect part = boundsOf(l.choice), zoomed = closerOn(part, from, box);
        if (zoomed.w < from.w) {
            from = zoomed;
            l.under = {skinPatch(from, 14 * from.w / boundsOf(l.under).w)};
        }
    }
    // a thin or tiny piece still fills a good part of its tile
    const double minW = box.w * 0.3, minH = box.h * 0.3;
    if (from.w < minW) from = {from.cx() - minW / 2, from.y, minW, from.h};
    if (from.h < minH) from = {from.x, from.cy() - minH / 2, from.w, minH};
    return {fit(l.whole(), from, box.x, box.y, box.w, box.h), fit(l.ground(), from, box.x, box.y, box.w, box.h)};
}

Shapes thumbnail(const Look& look, int outer, int design, int colour, const eng::Rect& box) {
    return tilePicture(look, outer, design, colour, box).whole;
}

eng::Rect drawnBox(const Look& look) {
    if (isClothes(look.shape) && look.region.empty()) return P::clothesBox(look.shape);
    return look.region.empty() ? ownBox(look.shape) : look.region;
}

namespace {

// The figure as a dialog shows it behind what it tries on: skin and hair as the
// character starts.
Shapes plainFigure() {
    Shapes s = baked(P::hairBack(2), P::kHair);
    add(s, baked(P::figure(), P::kSkin));
    add(s, P::eyes(1));
    add(s, P::irises(1, paletteColour(Palette::Eyes, 1)));
    add(s, P::mouth(1, P::mouthColour(1)));
    add(s, baked(P::hairFront(1), P::kHair));
    return s;
}

// Only the parts of the body a piece is tried on (none of it outside the box).
Shapes upperBody() {
    Shapes s;
    for (const eng::Shape& sh : baked(P::figure(), P::kSkin)) {
        // the figure's arms, torso, slip and its lines between the shoulders and the hips
        if (sh.r.y >= 176 && sh.r.bottom() <= 412) s.push_back(sh);
    }
    return s;
}

Shapes lowerBody() {
    Shapes s;
    for (const eng::Shape& sh : baked(P::figure(), P::kSkin)) {
        if (sh.r.y >= 370) s.push_back(sh);
    }
    // the hips the skirts sit on
    s.insert(s.begin(), blob(mirrored({{150, 300}, {118, 300}, {114, 326}, {107, 350}, {102, 374}, {102, 394}, {116, 404}, {150, 408}}),
                             P::kSkin, darker(P::kSkin, 0.25), 1.6));
    s.insert(s.begin() + 1, blob(mirrored({{150, 302}, {118, 302}, {114, 326}, {108, 352}, {104, 376}, {104, 394}, {118, 402}, {150, 405}}),
                                 0xfffbf3f6, 0xffd9c2cc, 1.4));
    return s;
}

PreviewPlace placeIn(const eng::Rect& focus, Shapes backing, Shapes overlay) {
    const eng::Rect box{kPreviewBox.x + 14, kPreviewBox.y + 14, kPreviewBox.w - 28, kPreviewBox.h - 28};
    const double s = std::min({1.6, box.w / focus.w, box.h / focus.h});
    PreviewPlace p;
    p.scale = s;
    p.x = box.cx() - focus.cx() * s;
    p.y = box.cy() - focus.cy() * s;
    const eng::Transform t{s, s, p.x, p.y};
    p.backing = mapped(backing, t);
    p.overlay = mapped(overlay, t);
    for (auto* list : {&p.backing, &p.overlay}) {
        for (eng::Shape& sh : *list) sh.hit = false;
    }
    return p;
}

}  // namespace

PreviewPlace previewPlace(const Look& look) {
    const Shape sh = look.shape;
    const eng::Rect own = drawnBox(look);
    if (isFace(sh)) {
        // the face framed by hair that leaves the brows and eyes clear
        Shapes face = baked(P::hairBack(2), P::kHair);
        add(face, baked(P::bust(), P::kSkin));
        if (sh != Shape::Eyes) {
            add(face, P::eyes(1));
            add(face, P::irises(1, paletteColour(Palette::Eyes, 1)));
        }
        if (sh != Shape::Mouth) add(face, P::mouth(1, P::mouthColour(1)));
        return placeIn(boundsOf(face), face, {});
    }
    switch (sh) {
        case Shape::Hair: return placeIn(own.united({76, 20, 148, 240}), baked(P::bust(), P::kSkin), {});
        case Shape::BackHair: {
            Shapes front = baked(P::bust(), P::kSkin);
            add(front, baked(P::hairFront(1), P::kHair));
            return placeIn(own.united({76, 0, 148, 260}), {}, front);
        }
        case Shape::Legs: return placeIn(own, {}, {});
        case Shape::Backdrop: return placeIn(own, {}, mapped(plainFigure(), {1, 1, L::kyaraX, L::kyaraY}));
        case Shape::Stand: {
            const eng::Rect figure{L::kyaraX + 40, L::kyaraY, 220, 630};
            return placeIn(own.united(figure), {}, mapped(plainFigure(), {1, 1, L::kyaraX, L::kyaraY}));
        }
        case Shape::Figure: return placeIn(ownBox(sh), {}, {});
        default: break;
    }
    // what is worn on the back: behind the back hair and the figure, as worn
    if (sh == Shape::Accessory && (look.family == wardrobe::Family::Wings || look.family == wardrobe::Family::Bows)) {
        return placeIn(own.united({30, 0, 240, 630}), {}, plainFigure());
    }
    // what is worn at the head hangs by the head as the character starts, in
    // front of its face and back hair, behind its front hair
    if (own.bottom() < 185) {
        Shapes head = baked(P::hairBack(1), P::kHair);
        add(head, baked(P::bust(), P::kSkin));
        add(head, P::eyes(1));
        add(head, P::irises(1, paletteColour(Palette::Eyes, 1)));
        add(head, P::brows(1));
        add(head, P::mouth(1, paletteColour(Palette::Lips, 1)));
        return placeIn(own.united({70, 10, 160, 250}), std::move(head), baked(P::hairFront(1), P::kHair));
    }
    // clothes and what is carried: on the part of the figure they are worn on
    if (own.y >= 140 && own.bottom() <= 430) return placeIn(own.united({54, 172, 192, 240}), upperBody(), {});
    if (own.y >= 290) return placeIn(own.united({96, 296, 108, 330}), lowerBody(), {});
    return placeIn(own.united({30, 0, 240, 630}), plainFigure(), {});
}

Shapes tintPreview(Palette palette, int value) {
    const std::uint32_t c = paletteColour(palette, value);
    const bool skin = palette == Palette::Skin;
    const std::uint32_t skinTint = skin ? c : P::kSkin, hairTint = skin ? P::kHair : c;
    Shapes s = baked(P::hairBack(2), hairTint);
    add(s, baked(P::bust(), skinTint));
    add(s, P::eyes(1));
    add(s, P::irises(1, paletteColour(Palette::Eyes, 1)));
    add(s, P::mouth(1, P::mouthColour(1)));
    add(s, baked(P::hairFront(1), hairTint));
    const eng::Rect box{kPreviewBox.x + 14, kPreviewBox.y + 14, kPreviewBox.w - 28, kPreviewBox.h - 28};
    return fit(s, boundsOf(s), box.x, box.y, box.w, box.h);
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
            // a design's colours are drawn when the design is first worn
            std::string ccls = stage::colourClass(cls, f);
            lib.setArt(ccls, [look, outer, f, colours] {
                eng::ClipArt cv;
                for (int c = 1; c <= colours; ++c) cv.frames.push_back(frame(drawLevel(look, Layer::Colour, outer, f, c, true)));
                return cv;
            });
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
