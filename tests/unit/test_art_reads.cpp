// How the wardrobe reads at the smallest usual window: a 388 x 691 window on a
// laptop draws the 640 x 1138 stage at 388/640. There every design tile's icon
// must stand out from its tile and fill it, the icons of a row must be told
// apart, and a piece worn alone in its first colour must show on the figure,
// stand out from it and have a shape of its own among its row's pieces.
//
// Every check runs once a row and names it, so one row runs alone:
//   unit_tests --gtest_filter='ArtReads/*/capeWin_row'   the cape window's tiles
//   unit_tests --gtest_filter='ArtReads/*/capeWin'       the capes worn
// With DRESSUP_ART_MEASURES=1 in the environment each check prints what it
// measured, slot by slot and pair by pair; DRESSUP_ART_PICTURES names a folder
// to write the pictures measured to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/game_setup.h"
#include "art/parts.h"
#include "platform/png.h"
#include "stage/catalog.h"
#include "tests/unit/art_measure.h"
#include "tests/unit/figure_pictures.h"
#include "wardrobe/registry.h"
#include "wardrobe/widgets/buttons.h"

namespace {

using namespace art_measure;
using figure_test::Mask;
using figure_test::measuresPrinted;
using figure_test::picturesFolder;

constexpr double kSmallest = 388.0 / 640.0;

// ---- how far apart two colours look

double luma(std::uint32_t c) { return 0.299 * ((c >> 16) & 0xff) + 0.587 * ((c >> 8) & 0xff) + 0.114 * (c & 0xff); }

struct Lab {
    double l, a, b;
};

// CIE L*a*b* of an sRGB colour, white D65.
Lab labOf(std::uint32_t c) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            t[static_cast<std::size_t>(i)] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    const double r = linear[(c >> 16) & 0xff], g = linear[(c >> 8) & 0xff], b = linear[c & 0xff];
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047), fy = f(0.2126 * r + 0.7152 * g + 0.0722 * b),
                 fz = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double deltaE(std::uint32_t x, std::uint32_t y) {
    const Lab p = labOf(x), q = labOf(y);
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

// CIEDE2000, the distance that weighs lightness, chroma and hue as the eye
// does: CIE76 puts pale colours too far apart and saturated ones too near.
double deltaE2000(std::uint32_t x, std::uint32_t y) {
    constexpr double kDeg = M_PI / 180;
    const Lab p = labOf(x), q = labOf(y);
    const double c7 = std::pow((std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    auto hue = [](double b, double a) { return a == 0 && b == 0 ? 0.0 : std::fmod(std::atan2(b, a) / kDeg + 360, 360); };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dh = h2 - h1;
    if (c1 * c2 == 0) dh = 0;
    else if (dh > 180) dh -= 360;
    else if (dh < -180) dh += 360;
    const double dL = q.l - p.l, dC = c2 - c1, dH = 2 * std::sqrt(c1 * c2) * std::sin(dh / 2 * kDeg);
    const double l = (p.l + q.l) / 2, c = (c1 + c2) / 2;
    double h = h1 + h2;
    if (c1 * c2 != 0) h = std::fabs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2);
    const double t = 1 - 0.17 * std::cos((h - 30) * kDeg) + 0.24 * std::cos(2 * h * kDeg) + 0.32 * std::cos((3 * h + 6) * kDeg) -
                     0.20 * std::cos((4 * h - 63) * kDeg);
    const double sl = 1 + 0.015 * (l - 50) * (l - 50) / std::sqrt(20 + (l - 50) * (l - 50)), sc = 1 + 0.045 * c, sh = 1 + 0.015 * c * t;
    const double c7m = std::pow(c, 7), rt = -2 * std::sqrt(c7m / (c7m + std::pow(25.0, 7))) * std::sin(60 * std::exp(-std::pow((h - 275) / 25, 2)) * kDeg);
    const double x1 = dL / sl, x2 = dC / sc, x3 = dH / sh;
    return std::sqrt(x1 * x1 + x2 * x2 + x3 * x3 + rt * x2 * x3);
}

// Two opaque colours a player tells apart at a glance in a speck of a few
// pixels: lighter or darker by 40 levels of luma (a sixth of the scale), or
// another colour by a CIE76 distance of 25, ten times the least difference seen
// between two patches side by side. The first cloth colour, an off-white shaded
// to 37 levels under white at a piece's foot, stays within it on a tile and on
// the leotard, and so does its outline where a tile draws it a third of a pixel
// wide or less; an outline a pixel wide, a face's strokes and the other cloth colours
// are well past it.
constexpr double kClearLuma = 40, kClearColour = 25;

bool clearlyApart(std::uint32_t a, std::uint32_t b) {
    if (a == b) return false;
    return std::abs(luma(a) - luma(b)) >= kClearLuma || deltaE(a, b) >= kClearColour;
}

Mask clearlyApart(const eng::Bitmap& a, const eng::Bitmap& b) {
    Mask m(a.width, a.height);
    for (std::size_t i = 0; i < a.pixels.size(); ++i) m.on[i] = clearlyApart(a.pixels[i], b.pixels[i]);
    return m;
}

std::string percent(double share) {
    char s[16];
    std::snprintf(s, sizeof s, "%.1f%%", 100 * share);
    return s;
}

// ---- the rows of design tiles

struct TileRow {
    std::string test;   // the row's name as a test's: "capeWin_row"
    std::string label;  // its window's menu tab
    DesignRow row;
};

void PrintTo(const TileRow& r, std::ostream* os) { *os << r.test; }

// How messages name a row: its tab, and its class where the name is given from outside.
std::string rowName(const TileRow& r) {
    return r.label + " (" + r.row.name + (r.row.cls == r.row.name ? "" : ", class " + r.row.cls) + ")";
}

std::string testName(std::string s) {
    for (char& c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return s;
}

template <class Category>
std::string labelOf(const Category& c) {
    return c.label;
}

// The design rows of every category, as test_art.cpp reads them. The rows of
// tint values (skin, hair colour) are left out there already: their tiles are
// swatches of a colour on a scale, read by their colour, not icons of a design
// drawn on a tile.
const std::vector<TileRow>& tileRows() {
    static const std::vector<TileRow> rows = [] {
        std::vector<TileRow> out;
        for (const wardrobe::CategoryRow& category : game::wardrobe().rows) {
            const std::string label = std::visit([](const auto* c) { return labelOf(*c); }, category);
            for (DesignRow& row : std::visit([](const auto* c) { return designRows(*c); }, category)) {
                out.push_back({testName(row.name), label, std::move(row)});
            }
        }
        return out;
    }();
    return rows;
}

// The art library, all of it made: one for every test here.
eng::Library& library() {
    static Library l;
    return l.lib();
}

// A tile as the game shows it in its row, its button at rest: the look's face
// and label (the ground), and over them the look's picture, the clips it
// holds (the one its button poses on the tile's design) and the picture a
// shared design tab wears in this row. The lock badge is no part of the icon.
struct Tile {
    eng::Bitmap ground, whole;
    Mask face{0, 0};     // inside the tile's edge
    Mask picture{0, 0};  // the face's part over its label: where the icon is drawn
};

struct Layer {
    const art::Shapes* shapes;
    eng::Transform t;
};

void layersOf(const eng::Library& lib, const eng::Placement& p, const eng::Transform& parent, int frame, std::vector<Layer>& out) {
    const eng::ClipArt* a = lib.art(p.cls);
    if (!a || a->frames.empty()) return;
    const int f = std::clamp(frame, 1, static_cast<int>(a->frames.size()));
    const eng::FrameArt& fa = a->frames[static_cast<std::size_t>(f - 1)];
    const eng::Transform t = eng::Transform{p.sx, p.sy, p.x, p.y}.then(parent);
    out.push_back({&fa.shapes, t});
    for (const eng::Placement& c : fa.children) layersOf(lib, c, t, 1, out);
}

Tile tileOf(platform::VectorDrawer& d, const eng::Library& lib, const DesignRow& row, int slot, double scale) {
    Tile tile;
    const eng::Placement* p = slotPlacement(lib, row.cls, slot);
    const eng::ClipArt* look = p ? lookOf(lib, p->cls) : nullptr;
    if (!look) return tile;
    const eng::FrameArt& f = look->frames.front();
    const eng::Shape& faceShape = f.shapes.front();
    const eng::Transform base{p->sx * scale, p->sy * scale, 0, 0};
    const int w = static_cast<int>(std::ceil(faceShape.r.right() * base.sx)), h = static_cast<int>(std::ceil(faceShape.r.bottom() * base.sy));
    art::Shapes ground;
    for (const eng::Shape& s : f.shapes) {
        if (&s == &faceShape || s.kind == eng::ShapeKind::Text) ground.push_back(s);
    }
    std::vector<Layer> layers{{&f.shapes, base}};
    for (const eng::Placement& c : f.children) layersOf(lib, c, base, !row.posed.empty() && c.name == row.posed ? slot : 1, layers);
    const eng::ClipArt* thumb = lib.art(wardrobe::designTabThumbClass(row.cls, slot));
    if (thumb && !thumb->frames.empty()) layers.push_back({&thumb->frames.front().shapes, base});
    tile.ground = tile.whole = eng::makeBitmap(w, h, 0);
    d.drawShapes(ground, tile.ground, base);
    for (const Layer& l : layers) d.drawShapes(*l.shapes, tile.whole, l.t);
    // the face: inside the edge's line, wholly covered
    eng::Shape inside = faceShape;
    const double g = faceShape.lineWidth;
    inside.r = {faceShape.r.x + g, faceShape.r.y + g, faceShape.r.w - 2 * g, faceShape.r.h - 2 * g};
    inside.argb = inside.argb2 = 0xff000000;
    inside.line = 0;
    eng::Bitmap m = eng::makeBitmap(w, h, 0);
    d.drawShapes({inside}, m, base);
    const eng::Rect box = art::pictureBox(faceShape.r.w * p->sx, faceShape.r.h * p->sy);
    tile.face = tile.picture = Mask(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            tile.face.on[i] = (m.pixels[i] >> 24) == 0xff;
            const double sx = (x + 0.5) / scale, sy = (y + 0.5) / scale;
            tile.picture.on[i] = tile.face.on[i] && sx >= box.x && sx < box.right() && sy >= box.y && sy < box.bottom();
        }
    }
    return tile;
}

// ---- 1. icons stand out from their tiles

// An icon reads when enough of its tile's face is clearly drawn: 2% of it,
// some 20 to 45 pixels in a tile of 1000 to 2400 at this scale. Measured on
// today's art, the smallest icons that read at a glance come out above it (an
// eye drawn as a dash and a mouth as a small smile 2.2%, a sash of thin lines
// 2.7%, a charm's diamond 2.9%); the capes, bottoms and panniers drawn as
// smudges of pale grey, 0 to 1.9%. Across a row the capes come to 2.4%, the
// panniers 1.4%, the bottoms 2.7 and 4.4%, the corsets 6%, against 7 to 9% for
// the bows, sashes, earrings, charms, pins and clips.
constexpr double kInk = 0.02;
// and when what is clearly drawn spans half its picture box across or down:
// every tile fits its picture to its box, so an icon whose clear part spans
// less shows a part of it alone (a strap, a trim, a star on a stick the eye
// loses) and leaves the rest a blur. The crossed-out ring of the choice that
// wears nothing spans 55% across, as it is drawn.
constexpr double kSpan = 0.5;

struct TileInk {
    int face = 0, clear = 0;
    double across = 0, down = 0;  // the span of the clearly drawn pixels in the picture box
};

TileInk inkOf(const Tile& t, double scale, const eng::Rect& pictureBox) {
    TileInk ink;
    const Mask c = clearlyApart(t.whole, t.ground);
    int x0 = t.face.w, y0 = t.face.h, x1 = -1, y1 = -1;
    for (int y = 0; y < t.face.h; ++y) {
        for (int x = 0; x < t.face.w; ++x) {
            const auto i = static_cast<std::size_t>(y * t.face.w + x);
            if (!t.face.on[i]) continue;
            ++ink.face;
            if (!c.on[i]) continue;
            ++ink.clear;
            if (!t.picture.on[i]) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 >= 0) {
        ink.across = (x1 - x0 + 1) / (pictureBox.w * scale);
        ink.down = (y1 - y0 + 1) / (pictureBox.h * scale);
    }
    return ink;
}

class TilesRead : public ::testing::TestWithParam<TileRow> {};

TEST_P(TilesRead, IconsStandOutFromTheirTiles) {
    const TileRow& r = GetParam();
    eng::Library& lib = library();
    platform::VectorDrawer drawer;
    int clear = 0, face = 0;
    std::ostringstream faint, small;
    for (int slot : r.row.slots) {
        const Tile t = tileOf(drawer, lib, r.row, slot, kSmallest);
        ASSERT_GT(t.face.count(), 0) << r.row.cls << ": no tile in slot " << slot;
        if (const std::string folder = picturesFolder(); !folder.empty()) {
            platform::writePng(folder + "/" + r.test + "_" + std::to_string(slot) + ".png", t.whole);
        }
        const eng::Rect size = slotSize(lib, r.row.cls, slot);
        const TileInk ink = inkOf(t, kSmallest, art::pictureBox(size.w, size.h));
        clear += ink.clear, face += ink.face;
        const double share = static_cast<double>(ink.clear) / ink.face;
        if (measuresPrinted()) {
            std::printf("%s slot %d: %s of the face (%d of %d pixels) clearly drawn, spanning %s across and %s down\n", r.test.c_str(),
                        slot, percent(share).c_str(), ink.clear, ink.face, percent(ink.across).c_str(), percent(ink.down).c_str());
        }
        if (share < kInk) faint << " " << slot << " (" << percent(share) << ")";
        if (std::max(ink.across, ink.down) < kSpan) small << " " << slot << " (" << percent(ink.across) << " x " << percent(ink.down) << ")";
    }
    const std::string row = rowName(r);
    if (measuresPrinted()) std::printf("%s: %s of its tiles' faces clearly drawn\n", r.test.c_str(), percent(static_cast<double>(clear) / face).c_str());
    EXPECT_TRUE(faint.str().empty()) << row << ": the icons of slots" << faint.str() << " draw less than " << percent(kInk)
                                     << " of their tiles clearly; the row draws " << percent(static_cast<double>(clear) / face);
    EXPECT_TRUE(small.str().empty()) << row << ": what the icons of slots" << small.str()
                                     << " draw clearly spans less than half their picture box either way";
}

// ---- 2. the designs of a row told apart at that size
//
// As the full-size test tells them apart (test_art.cpp), with its thresholds:
// two icons look alike when they differ in under 2% of the tile and under 15%
// of what either draws, and are one shape when their silhouettes scaled to
// their own boxes differ in under 22% of the cells. Drawn this small, lines
// thinner than a pixel fade into the tile and a small add-on may vanish, so
// designs told apart at full size by those alone come together. Colour counts
// where the silhouettes overlap: designs of one cut in clearly other colours
// are told apart by them.

struct SmallIcon {
    Silhouette shape{0, 0};
    eng::Bitmap whole;
};

// The tile's picture at the scale over the tile's ground, and its silhouette
// against what it is seen on there (the tile, a patch of skin, the head).
SmallIcon smallIcon(platform::VectorDrawer& d, const DesignRow& row, int slot, const eng::Rect& size, double scale) {
    const int w = static_cast<int>(std::ceil(size.w * scale)), h = static_cast<int>(std::ceil(size.h * scale));
    const art::TilePicture p = row.picture(slot, art::pictureBox(size.w, size.h));
    const eng::Transform base{scale, scale, 0, 0};
    eng::Bitmap ground = eng::makeBitmap(w, h, 0);
    d.drawShapes({art::panel(0, 0, size.w, size.h, art::tileTop, art::tileBottom, 0)}, ground, base);
    SmallIcon icon;
    icon.whole = ground;
    d.drawShapes(p.ground, ground, base);
    d.drawShapes(p.whole, icon.whole, base);
    icon.shape = silhouette(icon.whole, ground);
    return icon;
}

// The pixels where two icons differ as a player sees them: in one silhouette
// and not the other, or in both and clearly another colour there (designs
// alike in cut and unlike in colour are told apart by it).
int differing(const SmallIcon& a, const SmallIcon& b) {
    int n = 0;
    for (int y = 0; y < a.shape.h; ++y) {
        for (int x = 0; x < a.shape.w; ++x) {
            const bool in = a.shape.at(x, y), other = b.shape.at(x, y);
            const auto i = static_cast<std::size_t>(y * a.shape.w + x);
            if (in != other || (in && clearlyApart(a.whole.pixels[i], b.whole.pixels[i]))) ++n;
        }
    }
    return n;
}

TEST_P(TilesRead, DesignsOfTheRowAreToldApart) {
    const TileRow& r = GetParam();
    eng::Library& lib = library();
    platform::VectorDrawer drawer;
    std::vector<SmallIcon> icons;
    std::vector<Silhouette> cells;
    for (int slot : r.row.slots) {
        const eng::Rect size = slotSize(lib, r.row.cls, slot);
        ASSERT_GT(size.w, 0) << r.row.cls << ": no tile in slot " << slot;
        icons.push_back(smallIcon(drawer, r.row, slot, size, kSmallest));
        cells.push_back(normalised(icons.back().shape));
    }
    const std::string row = rowName(r);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        for (std::size_t j = i + 1; j < icons.size(); ++j) {
            ASSERT_EQ(icons[i].shape.bits.size(), icons[j].shape.bits.size()) << row << ": the tiles of a row share a size";
            const int box = icons[i].shape.w * icons[i].shape.h;
            const int differ = differing(icons[i], icons[j]);
            const auto [bySilhouette, either] = compare(icons[i].shape, icons[j].shape);
            const auto [cellsApart, cellsEither] = compare(cells[i], cells[j]);
            if (measuresPrinted()) {
                std::printf("%s slots %d and %d: %d pixels apart (%d by silhouette) of %d in the tile and %d drawn; shapes %d cells apart of %d\n",
                            r.test.c_str(), r.row.slots[i], r.row.slots[j], differ, bySilhouette, box, either, cellsApart, cellsEither);
            }
            EXPECT_FALSE(drawnAlike(differ, either, box))
                << row << ": slots " << r.row.slots[i] << " and " << r.row.slots[j] << " look alike at the smallest window: they differ in "
                << differ << " pixels, of " << box << " in the tile and " << either << " drawn";
            EXPECT_FALSE(oneShape(cells[i], cells[j]))
                << row << ": slots " << r.row.slots[i] << " and " << r.row.slots[j]
                << " are one shape at the smallest window: scaled to their boxes they differ in " << cellsApart << " cells of " << cellsEither;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ArtReads, TilesRead, ::testing::ValuesIn(tileRows()),
                         [](const ::testing::TestParamInfo<TileRow>& row) { return row.param.test; });

// ---- the pieces worn

// Where the figure and all it wears are drawn: the middle of the window area.
constexpr eng::Rect kFigureArea{150, 0, 340, stage::layout::winY};
// A pixel of the figure changes visibly where a channel moves by 12 levels, as
// the figure's own test counts it.
constexpr int kSeenStep = 12;

// Shows: half of what the piece draws changes the figure visibly when it is
// worn; less is a piece mostly hidden (behind the head and body, under the
// legs) or drawn in the colour of what it covers.
constexpr double kShows = 0.5;
// Stands out: the piece is told from the figure at least by its outline, its
// edge clearly changed (a speck's measure, clearlyApart) along half of it or
// more, or else by its fill, another colour from what it covers over half of
// it. Over an area the eye tells colours apart at a CIE76 distance of 10, four
// times the least difference, where a speck needs 25: white stockings over the
// skin of the legs differ by 11 to 13 and read at once, though their sides
// follow the legs' own outline; most of a bodice in the first colour lies
// within 10 of the leotard and is seen by its outline alone.
constexpr double kOutline = 0.5, kArea = 0.5, kAreaColour = 10;
// Drawn solid: a piece covers at least a quarter of the pixels it touches at
// all; the rest is the soft edge of its outline, at most 38% of it on the
// smallest charms and earrings. A piece drawn faint (see-through cloth, a
// colour at a sixth of its strength) touches the figure and covers next to
// nothing of it, and what little it covers, where its parts overlap, would
// pass for the piece.
constexpr double kSolid = 0.25;

// The rows that dress a piece over the figure: clothes, legwear, sleeves and
// every accessory. Hair and the face's parts are left out: the figure always
// wears some hair, eyes, brows and a mouth, so there is no figure without them
// to tell them from; each choice of theirs replaces another, and that it
// changes the figure is the figure's own test. The tint rows and what stands
// on the stage (scenery, stand) dress no piece.
bool dressesAPiece(const wardrobe::FormSpec& spec) {
    if (spec.parts.empty()) return false;
    const wardrobe::Shape s = spec.parts.front().look.shape;
    return spec.parts.front().holder == wardrobe::Holder::Character && (s == wardrobe::Shape::Legs || s >= wardrobe::Shape::Garment);
}

struct WornRowCase {
    std::string test;  // "capeWin"
    std::size_t spec;  // in game::wardrobe().specs
};

void PrintTo(const WornRowCase& r, std::ostream* os) { *os << r.test; }

const std::vector<WornRowCase>& wornRows() {
    static const std::vector<WornRowCase> rows = [] {
        std::vector<WornRowCase> out;
        const auto& specs = game::wardrobe().specs;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            if (dressesAPiece(specs[i])) out.push_back({testName(specs[i].row), i});
        }
        return out;
    }();
    return rows;
}

// One design worn alone in its first colour, as the stage shows it.
struct WornPiece {
    figure_test::Pick pick;
    int drawn = 0;         // pixels the piece drawn alone touches at all, however faintly
    int covers = 0;        // of those, the ones it covers
    int shows = 0;         // of those, the pixels that change visibly when it is worn
    int outline = 0;       // its outline: the pixels it covers at its edge
    int outlineClear = 0;  // of those, the ones that change clearly
    int areaApart = 0;     // the pixels it covers that turn another colour
    Silhouette seen{0, 0};  // where the figure wearing it differs visibly from the figure without it
};

// The pieces of a row, a list for each kind (one list where the row has no kinds),
// and apart from them the choices that take the piece off.
struct WornRow {
    std::string name;
    std::map<int, std::vector<WornPiece>> byKind;
    std::vector<WornPiece> takenOff;
};

// Whether a pick takes the piece off, as the tables say it: design frame 1
// given no colours, chosen in the window's own row. A row of kinds lists no
// frame 1 among a kind's designs; a design of another frame without colours
// is still worn, in a tone of its own.
bool takesOff(const wardrobe::FormSpec& spec, const figure_test::Pick& p) {
    const stage::PartDef* def = &spec.parts.front().def;
    if (!def->nestedName.empty()) {
        const auto it = def->nested.find(p.target.outer);
        if (it == def->nested.end()) return false;
        def = &it->second;
    }
    return p.target.design == 1 && def->coloursOn(1) == 0;
}

// The figure as the game starts, wearing none of the pieces, at the smallest window's scale.
figure_test::FigureRun& figure() {
    static figure_test::FigureRun run(kSmallest);
    return run;
}

// The piece alone over black and over white: the design clip of a part with
// kinds (not the kind's legs or arms), else the part and the second part it
// dresses alike.
std::pair<eng::Bitmap, eng::Bitmap> pieceAlone(figure_test::FigureRun& run, const wardrobe::Dress& d, int w, int h) {
    std::vector<const eng::Clip*> clips;
    if (eng::Clip* part = run.partOf(d)) clips.push_back(d.nested.empty() ? part : part->child(d.nested));
    if (!d.second.empty()) clips.push_back(run.character().child(d.second));
    std::pair<eng::Bitmap, eng::Bitmap> out{eng::makeBitmap(w, h, 0xff000000), eng::makeBitmap(w, h, 0xffffffff)};
    for (const eng::Clip* c : clips) {
        if (!c) continue;
        const eng::Bitmap b = run.alone(*c, 0xff000000, kFigureArea), wh = run.alone(*c, 0xffffffff, kFigureArea);
        for (std::size_t i = 0; i < b.pixels.size(); ++i) {
            if (b.pixels[i] != 0xff000000) out.first.pixels[i] = b.pixels[i];
            if (wh.pixels[i] != 0xffffffff) out.second.pixels[i] = wh.pixels[i];
        }
    }
    return out;
}

WornPiece measure(figure_test::FigureRun& run, const figure_test::Pick& p, const eng::Bitmap& bare) {
    const wardrobe::Dress& d = *p.dress;
    const figure_test::Worn before = run.worn(d);
    run.put(d, p.target);
    const eng::Bitmap worn = run.picture(kFigureArea);
    const auto [onBlack, onWhite] = pieceAlone(run, d, worn.width, worn.height);
    run.putBack(d, before);
    if (const std::string folder = picturesFolder(); !folder.empty()) {
        const std::string stem = folder + "/" + d.part + "_" + std::to_string(p.target.outer) + "_" + std::to_string(p.target.design);
        platform::writePng(stem + "_worn.png", worn);
        platform::writePng(stem + "_bare.png", bare);
        platform::writePng(stem + "_alone.png", onWhite);
    }
    WornPiece w{p, 0, 0, 0, 0, 0, 0, Silhouette(worn.width, worn.height)};
    // what it covers: where it hides half a ground or more, so that it looks alike on white and on black
    Mask covers(worn.width, worn.height);
    for (std::size_t i = 0; i < worn.pixels.size(); ++i) {
        covers.on[i] = figure_test::colourStep(onBlack.pixels[i], onWhite.pixels[i]) < 128;
        w.drawn += onBlack.pixels[i] != 0xff000000 || onWhite.pixels[i] != 0xffffffff;
        if (figure_test::colourStep(worn.pixels[i], bare.pixels[i]) >= kSeenStep) w.seen.set(i);
    }
    for (int y = 0; y < worn.height; ++y) {
        for (int x = 0; x < worn.width; ++x) {
            const auto i = static_cast<std::size_t>(y * worn.width + x);
            if (!covers.on[i]) continue;
            const std::uint32_t a = worn.pixels[i], b = bare.pixels[i];
            ++w.covers;
            w.shows += figure_test::colourStep(a, b) >= kSeenStep;
            w.areaApart += a != b && deltaE(a, b) >= kAreaColour;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) edge |= !covers.at(x + dx, y + dy);
            }
            if (!edge) continue;
            ++w.outline;
            w.outlineClear += clearlyApart(a, b);
        }
    }
    return w;
}

// Each row's pieces, drawn once for all the checks of the row.
const WornRow& wornRow(const WornRowCase& c) {
    static std::map<std::size_t, std::unique_ptr<WornRow>> made;
    std::unique_ptr<WornRow>& row = made[c.spec];
    if (row) return *row;
    row = std::make_unique<WornRow>();
    const wardrobe::FormSpec& spec = game::wardrobe().specs[c.spec];
    row->name = spec.window.label + " (" + spec.row + ")";
    figure_test::FigureRun& run = figure();
    std::map<int, eng::Bitmap> bare;  // the figure without the piece, by kind
    for (const figure_test::Pick& p : figure_test::picksOf(spec)) {
        const int kind = p.target.outer;
        auto it = bare.find(kind);
        if (it == bare.end()) {
            // the kind's legs or arms bare, or the figure as it starts: nothing of the row worn
            const figure_test::Worn before = run.worn(*p.dress);
            run.put(*p.dress, {kind, 1, 0});
            it = bare.emplace(kind, run.picture(kFigureArea)).first;
            run.putBack(*p.dress, before);
        }
        WornPiece w = measure(run, p, it->second);
        (takesOff(spec, p) ? row->takenOff : row->byKind[kind]).push_back(std::move(w));
    }
    return *row;
}

std::string nameOf(const figure_test::Pick& p) {
    std::string s = "design " + std::to_string(p.target.design);
    if (p.target.outer > 0) s = "kind " + std::to_string(p.target.outer) + ", " + s;
    return s;
}

// ---- 3. a piece worn shows and stands out

class WornPieces : public ::testing::TestWithParam<WornRowCase> {};

TEST_P(WornPieces, APieceWornAloneShowsAndStandsOut) {
    const WornRow& row = wornRow(GetParam());
    ASSERT_FALSE(row.byKind.empty()) << row.name << ": no piece is worn";
    for (const auto& [kind, pieces] : row.byKind) {
        for (const WornPiece& w : pieces) {
            const double solid = w.drawn ? static_cast<double>(w.covers) / w.drawn : 0;
            EXPECT_GE(solid, kSolid) << row.name << ", " << nameOf(w.pick) << " in colour 1 is drawn faint or not at all: it covers "
                                     << w.covers << " of the " << w.drawn << " pixels it touches";
            if (w.covers == 0) continue;
            const double shows = static_cast<double>(w.shows) / w.covers;
            const double outline = w.outline ? static_cast<double>(w.outlineClear) / w.outline : 0;
            const double area = static_cast<double>(w.areaApart) / w.covers;
            if (measuresPrinted()) {
                std::printf("%s %s: covers %d pixels (%s of those it touches), %s of them shown, its outline %s clear, %s of it another colour\n",
                            GetParam().test.c_str(), nameOf(w.pick).c_str(), w.covers, percent(solid).c_str(), percent(shows).c_str(),
                            percent(outline).c_str(), percent(area).c_str());
            }
            EXPECT_GE(shows, kShows) << row.name << ", " << nameOf(w.pick) << " in colour 1: of the " << w.covers
                                     << " pixels it draws only " << percent(shows) << " change the figure visibly";
            EXPECT_TRUE(outline >= kOutline || area >= kArea)
                << row.name << ", " << nameOf(w.pick) << " in colour 1 does not stand out from the figure: its outline is clear along "
                << percent(outline) << " of it and " << percent(area) << " of it is another colour";
        }
    }
}

// The choice that takes the piece off leaves the figure bare: nothing of the
// row is drawn.
TEST_P(WornPieces, TakingThePieceOffDrawsNothing) {
    const WornRow& row = wornRow(GetParam());
    for (const WornPiece& w : row.takenOff) {
        if (measuresPrinted()) std::printf("%s %s: takes the piece off, touches %d pixels\n", GetParam().test.c_str(), nameOf(w.pick).c_str(), w.drawn);
        EXPECT_EQ(w.drawn, 0) << row.name << ", " << nameOf(w.pick) << " takes the piece off, yet touches " << w.drawn << " pixels";
    }
}

// ---- 4. the pieces of a row worn are shapes of their own
//
// The piece as the player sees it worn: where the figure wearing it differs
// visibly from the figure without it (what lies hidden under the body or the
// legs is no part of it), scaled to its own box and compared with oneShape().
// A row with kinds compares the designs of each kind among themselves, as its
// lists show them.

TEST_P(WornPieces, PiecesOfTheRowWornAreDifferentShapes) {
    // Stockings and shoes take the legs' own shape: a kind's designs differ in
    // how far up they reach and in their pattern, a cut shorter being one shape
    // by design here. Their lists tell them apart by their tiles (check 2).
    if (game::wardrobe().specs[GetParam().spec].parts.front().look.shape == wardrobe::Shape::Legs) {
        GTEST_SKIP() << "legwear follows the legs' shape; its tiles tell its designs apart";
    }
    const WornRow& row = wornRow(GetParam());
    int pairs = 0, alike = 0;
    for (const auto& [kind, pieces] : row.byKind) {
        std::vector<Silhouette> cells;
        for (const WornPiece& w : pieces) cells.push_back(normalised(w.seen));
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                ++pairs;
                const auto [differ, either] = compare(cells[i], cells[j]);
                if (measuresPrinted()) {
                    std::printf("%s %s and %s: worn, %d cells apart of %d\n", GetParam().test.c_str(), nameOf(pieces[i].pick).c_str(),
                                nameOf(pieces[j].pick).c_str(), differ, either);
                }
                if (!oneShape(cells[i], cells[j])) continue;
                ++alike;
                ADD_FAILURE() << row.name << ": " << nameOf(pieces[i].pick) << " and " << nameOf(pieces[j].pick)
                              << " worn are one shape: scaled to their boxes they differ in " << differ << " cells of " << either;
            }
        }
    }
    if (measuresPrinted()) std::printf("%s: %d of %d pairs worn are one shape\n", GetParam().test.c_str(), alike, pairs);
}

INSTANTIATE_TEST_SUITE_P(ArtReads, WornPieces, ::testing::ValuesIn(wornRows()),
                         [](const ::testing::TestParamInfo<WornRowCase>& row) { return row.param.test; });

// ---- 5. a piece drawn on the part of the figure it is worn on stands out from it
//
// A tile of legwear draws the legs and the stockings on them. The legs are what
// the piece is seen on there, as a garment is seen on its tile's face, and the
// piece must stand out from them as a garment does from its tile, by check 1's
// measures: the pixels it changes clearly from the legs on the tile, 2% of the
// tile or more, spanning half of what it is seen on across or down (the tile
// is fitted to the legs, not to a sock at their foot).

const std::vector<TileRow>& tileRowsOnTheFigure() {
    static const std::vector<TileRow> rows = [] {
        std::vector<TileRow> out;
        for (const wardrobe::CategoryRow& category : game::wardrobe().rows) {
            std::visit(
                [&out](const auto* c) {
                    if constexpr (requires { c->look; }) {
                        const wardrobe::Shape s = c->look.shape;
                        if (s != wardrobe::Shape::Legs && s < wardrobe::Shape::Garment) return;
                        for (DesignRow& row : designRows(*c)) {
                            // the rows whose tiles draw what their pieces are worn on
                            if (row.picture(row.slots.front(), {0, 0, 100, 100}).ground.empty()) continue;
                            out.push_back({testName(row.name), c->label, std::move(row)});
                        }
                    }
                },
                category);
        }
        return out;
    }();
    return rows;
}

// The box of a mask's pixels, in pixels.
struct PixelSpan {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    double w() const { return x1 < x0 ? 0 : x1 - x0 + 1; }
    double h() const { return x1 < x0 ? 0 : y1 - y0 + 1; }
};

PixelSpan spanOf(const Mask& m) {
    PixelSpan s{m.w, m.h, -1, -1};
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (!m.at(x, y)) continue;
            s.x0 = std::min(s.x0, x), s.x1 = std::max(s.x1, x);
            s.y0 = std::min(s.y0, y), s.y1 = std::max(s.y1, y);
        }
    }
    return s;
}

class PiecesOnTheFigureRead : public ::testing::TestWithParam<TileRow> {};

TEST_P(PiecesOnTheFigureRead, APieceStandsOutFromWhatItIsWornOnInItsTile) {
    const TileRow& r = GetParam();
    eng::Library& lib = library();
    platform::VectorDrawer drawer;
    std::ostringstream faint, small;
    for (int slot : r.row.slots) {
        const eng::Rect size = slotSize(lib, r.row.cls, slot);
        ASSERT_GT(size.w, 0) << r.row.cls << ": no tile in slot " << slot;
        const int w = static_cast<int>(std::ceil(size.w * kSmallest)), h = static_cast<int>(std::ceil(size.h * kSmallest));
        const art::TilePicture p = r.row.picture(slot, art::pictureBox(size.w, size.h));
        const eng::Transform base{kSmallest, kSmallest, 0, 0};
        eng::Bitmap tile = eng::makeBitmap(w, h, 0);
        drawer.drawShapes({art::panel(0, 0, size.w, size.h, art::tileTop, art::tileBottom, 0)}, tile, base);
        eng::Bitmap on = tile, worn = tile;
        drawer.drawShapes(p.ground, on, base);
        drawer.drawShapes(p.whole, worn, base);
        const Mask clear = clearlyApart(worn, on);
        // what the piece is worn on: where the tile shows it at all
        Mask ground(w, h);
        for (std::size_t i = 0; i < on.pixels.size(); ++i) ground.on[i] = silhouetteStep(on.pixels[i], tile.pixels[i]);
        const PixelSpan piece = spanOf(clear), legs = spanOf(ground);
        const double share = static_cast<double>(clear.count()) / (w * h);
        const double across = piece.w() / std::max(1.0, legs.w()), down = piece.h() / std::max(1.0, legs.h());
        if (measuresPrinted()) {
            std::printf("%s slot %d: %s of the tile clearly apart from what the piece is worn on, spanning %s across and %s down\n",
                        r.test.c_str(), slot, percent(share).c_str(), percent(across).c_str(), percent(down).c_str());
        }
        if (share < kInk) faint << " " << slot << " (" << percent(share) << ")";
        if (std::max(across, down) < kSpan) small << " " << slot << " (" << percent(across) << " x " << percent(down) << ")";
    }
    EXPECT_TRUE(faint.str().empty()) << rowName(r) << ": the pieces of slots" << faint.str() << " change less than " << percent(kInk)
                                     << " of their tiles clearly from the figure they are worn on";
    EXPECT_TRUE(small.str().empty()) << rowName(r) << ": what the pieces of slots" << small.str()
                                     << " change clearly spans less than half of what they are worn on either way";
}

INSTANTIATE_TEST_SUITE_P(ArtReads, PiecesOnTheFigureRead, ::testing::ValuesIn(tileRowsOnTheFigure()),
                         [](const ::testing::TestParamInfo<TileRow>& row) { return row.param.test; });

// ---- 6. the colours a player picks from
//
// Every colour panel, by the colour its choices show (art::choiceColour(),
// which the drawing of the piece and its swatch both ask; check 7 holds the
// two to each other): the panels of every form, of hair designs as of clothes.

struct Panel {
    std::string name;  // "Tops (topsWin), design 4"
    wardrobe::Look look;
    wardrobe::Target design;  // its outer and design
    std::vector<const wardrobe::Choice*> choices;  // by colour number, from 1
    std::size_t spec = 0;  // its row, in game::wardrobe().specs
    bool isFree(int c) const { return !choices[static_cast<std::size_t>(c - 1)]->lock; }
    std::uint32_t colour(int c) const { return art::choiceColour(look, design.outer, design.design, c); }
    int count() const { return static_cast<int>(choices.size()); }
};

const std::vector<Panel>& panels() {
    static const std::vector<Panel> all = [] {
        std::vector<Panel> out;
        const auto& specs = game::wardrobe().specs;
        for (std::size_t row = 0; row < specs.size(); ++row) {
            const wardrobe::FormSpec& spec = specs[row];
            if (spec.parts.empty()) continue;
            std::map<std::pair<int, int>, std::map<int, const wardrobe::Choice*>> byDesign;
            for (const wardrobe::Choice& c : spec.choices) {
                if (c.target.colour > 0) byDesign[{c.target.outer, c.target.design}][c.target.colour] = &c;
            }
            for (const auto& [at, colours] : byDesign) {
                Panel p{spec.window.label + " (" + spec.row + "), " + (at.first ? "kind " + std::to_string(at.first) + ", " : "") + "design " +
                            std::to_string(at.second),
                        spec.parts.front().look, {at.first, at.second, 0}, {}, row};
                for (const auto& [c, choice] : colours) {
                    if (c != p.count() + 1) break;  // numbered from 1 without a gap
                    p.choices.push_back(choice);
                }
                EXPECT_EQ(p.count(), static_cast<int>(colours.size())) << p.name << ": its colours are not numbered 1 to " << colours.size();
                out.push_back(std::move(p));
            }
        }
        return out;
    }();
    return all;
}

// Two swatches of a panel are near the same when they lie closer than 15 in
// CIEDE2000, where 2 is about the least difference seen side by side: a white
// and a cream come to 11, a red and a wine 16. A panel of five or fewer is a
// few colours picked, and spreads them wider, to 20: a navy and a black (19)
// are too near among five, a white and a blush (21) are not.
constexpr double kNearSame = 15, kNearSameOfFew = 20;
constexpr int kFew = 5;

TEST(ArtColours, NoPanelShowsTwoNearlyTheSameColours) {
    int pairs = 0;
    for (const Panel& p : panels()) {
        const double least = p.count() <= kFew ? kNearSameOfFew : kNearSame;
        for (int a = 1; a <= p.count(); ++a) {
            for (int b = a + 1; b <= p.count(); ++b) {
                ++pairs;
                const double d = deltaE2000(p.colour(a), p.colour(b));
                EXPECT_GE(d, least) << p.name << ": colours " << a << " and " << b << " are nearly the same (" << std::hex << p.colour(a) << " and "
                                    << p.colour(b) << std::dec << ", " << d << " apart)";
            }
        }
    }
    EXPECT_GT(pairs, 5000);
}

// A white or a cream: light, and all but without a hue.
bool whiteOrCream(std::uint32_t c) {
    const Lab l = labOf(c);
    return l.l >= 88 && std::hypot(l.a, l.b) <= 20;
}

TEST(ArtColours, PiecesWornWhiteOfferWhiteOrCreamFree) {
    // the pieces a player expects to have in white: bodices and blouses, their
    // sleeves, collars, slips, petticoats and stockings
    const auto naturallyWhite = [](const wardrobe::Look& l) {
        using wardrobe::Shape;
        return (l.shape == Shape::Top && l.cut == wardrobe::Cut::Bodice) || l.shape == Shape::Sleeves || l.shape == Shape::Collar ||
               l.shape == Shape::Hem || l.shape == Shape::Panniers || l.shape == Shape::Legs;
    };
    std::set<wardrobe::Shape> seen;
    for (const Panel& p : panels()) {
        if (!naturallyWhite(p.look)) continue;
        seen.insert(p.look.shape);
        bool anyFree = false, white = false;
        for (int c = 1; c <= p.count(); ++c) {
            if (!p.isFree(c)) continue;
            anyFree = true;
            white = white || whiteOrCream(p.colour(c));
        }
        EXPECT_TRUE(white || !anyFree) << p.name << ": none of its free colours is white or cream";
    }
    EXPECT_EQ(seen.size(), 6u) << "a row of the pieces worn white is missing";
}

// ---- 7. a swatch shows the colour its piece is worn in
//
// Each colour button that shows a swatch: which colour its swatch is drawn in,
// found among every colour a panel may show (the dyes and the palettes), and
// the piece the figure wears after the button's choice, the frame its colour
// clip then shows, against the piece drawn in that colour: the two are one
// picture.

// The colours a swatch may show: every dye, every entry of the plain palettes.
std::vector<std::uint32_t> swatchColours() {
    std::vector<std::uint32_t> out;
    for (int d = 0; d <= static_cast<int>(wardrobe::Dye::Grey); ++d) out.push_back(art::dyeColour(static_cast<wardrobe::Dye>(d)));
    for (wardrobe::Palette p : {wardrobe::Palette::Eyes, wardrobe::Palette::Lips, wardrobe::Palette::Tones}) {
        for (int k = 1; k <= 12; ++k) out.push_back(art::paletteColour(p, k));
    }
    return out;
}

// The colour a swatch button's look is drawn in, found among the candidates; nullopt where none.
std::optional<std::uint32_t> swatchColourOf(const eng::Library& lib, const std::string& cls, const std::vector<std::uint32_t>& candidates) {
    const eng::ClipArt* look = lookOf(lib, cls);
    if (!look || !look->frames.front().children.empty()) return std::nullopt;
    const eng::Shape& face = look->frames.front().shapes.front();
    for (std::uint32_t c : candidates) {
        const eng::ClipArt swatch = art::swatchLook(face.r.w, face.r.h, c);
        const eng::Shape& s = swatch.frames.front().shapes.front();
        if (s.argb == face.argb && s.argb2 == face.argb2 && s.line == face.line) return c;
    }
    return std::nullopt;
}

// The shapes of the frame a dress's first colour clip shows on the figure, or nullptr.
const art::Shapes* wornColour(figure_test::FigureRun& run, const eng::Library& lib, const wardrobe::Dress& d) {
    const eng::Clip* c = run.partOf(d);
    if (c && !d.nested.empty()) c = c->child(d.nested);
    if (c && !d.colours.empty()) c = c->child(d.colours.front());
    const eng::ClipArt* art = c ? lib.art(c->className()) : nullptr;
    if (!art || c->currentFrame() < 1 || c->currentFrame() > static_cast<int>(art->frames.size())) return nullptr;
    return &art->frames[static_cast<std::size_t>(c->currentFrame() - 1)].shapes;
}

// A piece of that look drawn in a colour given as it is, not by number.
art::Shapes drawnIn(const wardrobe::Look& look, const wardrobe::Target& t, std::uint32_t colour) {
    switch (look.shape) {
        case wardrobe::Shape::Eyes: return art::parts::irises(t.design, colour);
        case wardrobe::Shape::Mouth: return art::parts::mouth(t.design, colour);
        case wardrobe::Shape::Legs: return art::parts::legwear(t.outer, t.design, colour);
        default: return art::parts::clothes(look, t.outer, t.design, colour);
    }
}

// Drawn at a quarter of the stage's size: any colour of its own shows there.
eng::Bitmap drawnAt(platform::VectorDrawer& d, const art::Shapes& s, const eng::Rect& box) {
    constexpr double k = 0.25;
    eng::Bitmap b = eng::makeBitmap(static_cast<int>(std::ceil(box.w * k)) + 2, static_cast<int>(std::ceil(box.h * k)) + 2, 0);
    d.drawShapes(s, b, {k, k, 1 - box.x * k, 1 - box.y * k});
    return b;
}

TEST(ArtColours, ASwatchShowsTheColourItsPieceIsWornIn) {
    eng::Library& lib = library();
    platform::VectorDrawer drawer;
    figure_test::FigureRun& run = figure();
    const std::vector<std::uint32_t> candidates = swatchColours();
    int checked = 0;
    for (const Panel& p : panels()) {
        // buttons that carry the piece's own colour clips, or a hair design, show no swatch
        if (!p.choices.front()->icon.empty() || !p.choices.front()->dress) continue;
        for (int c = 1; c <= p.count(); ++c) {
            const wardrobe::Choice& choice = *p.choices[static_cast<std::size_t>(c - 1)];
            const std::optional<std::uint32_t> shown = swatchColourOf(lib, choice.cls, candidates);
            ASSERT_TRUE(shown) << p.name << ", colour " << c << ": its button shows no swatch of a colour a panel offers";
            const figure_test::Worn before = run.worn(*choice.dress);
            run.put(*choice.dress, choice.target);
            const art::Shapes* worn = wornColour(run, lib, *choice.dress);
            run.putBack(*choice.dress, before);
            ASSERT_TRUE(worn) << p.name << ", colour " << c << ": the figure wears no colour clip";
            const art::Shapes expected = drawnIn(p.look, choice.target, *shown);
            const eng::Rect box = art::boundsOf(*worn).united(art::boundsOf(expected));
            ++checked;
            EXPECT_TRUE(drawnAt(drawer, *worn, box).pixels == drawnAt(drawer, expected, box).pixels)
                << p.name << ", colour " << c << ": its swatch shows " << std::hex << *shown << std::dec << ", and the piece worn is drawn in another colour";
        }
    }
    EXPECT_GT(checked, 1500);
}

// ---- 8. the figure in first colours shows several
//
// The figure dressed in every row's first design in its first colour, as a
// player who taps the first of everything sees it: the colours its pieces show
// where they are seen, each piece by the colour most of its seen pixels have,
// clearly apart from one another (a speck's measure, clearlyApart).

// The colour most of the pixels have, their channels taken in steps of 16.
std::uint32_t mostSeen(const std::vector<std::uint32_t>& px) {
    std::map<std::uint32_t, std::vector<std::uint32_t>> bins;
    for (std::uint32_t c : px) bins[c & 0xfff0f0f0].push_back(c);
    const auto& most = std::max_element(bins.begin(), bins.end(), [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); })->second;
    std::uint64_t r = 0, g = 0, b = 0;
    for (std::uint32_t c : most) r += (c >> 16) & 0xff, g += (c >> 8) & 0xff, b += c & 0xff;
    const std::uint64_t n = most.size();
    return 0xff000000u | static_cast<std::uint32_t>(r / n) << 16 | static_cast<std::uint32_t>(g / n) << 8 | static_cast<std::uint32_t>(b / n);
}

// A piece shows its colour where 150 or more of its pixels are seen, a patch of
// about 12 x 12 at this scale: an earring or a charm alone is less.
constexpr int kSeenPiece = 150;
constexpr int kFirstColours = 5;

TEST(ArtColours, TheFigureInFirstColoursShowsSeveralColours) {
    figure_test::FigureRun& run = figure();
    std::vector<const wardrobe::Dress*> worn;
    std::vector<figure_test::Worn> before;
    std::vector<std::string> names;
    for (const wardrobe::FormSpec& spec : game::wardrobe().specs) {
        if (!dressesAPiece(spec)) continue;
        for (const figure_test::Pick& p : figure_test::picksOf(spec)) {
            if (p.target.colour < 1) continue;
            before.push_back(run.worn(*p.dress));
            run.put(*p.dress, p.target);
            worn.push_back(p.dress);
            names.push_back(spec.window.label);
            break;
        }
    }
    const eng::Bitmap dressed = run.picture(kFigureArea);
    std::vector<std::pair<std::string, std::uint32_t>> shown;
    for (std::size_t i = 0; i < worn.size(); ++i) {
        const auto [onBlack, onWhite] = pieceAlone(run, *worn[i], dressed.width, dressed.height);
        std::vector<std::uint32_t> seen;
        for (std::size_t k = 0; k < dressed.pixels.size(); ++k) {
            // where the piece is drawn whole and nothing over it
            if (onBlack.pixels[k] == onWhite.pixels[k] && figure_test::colourStep(onBlack.pixels[k], dressed.pixels[k]) < 8) seen.push_back(dressed.pixels[k]);
        }
        if (static_cast<int>(seen.size()) >= kSeenPiece) shown.emplace_back(names[i], mostSeen(seen));
    }
    if (const std::string folder = picturesFolder(); !folder.empty()) platform::writePng(folder + "/first_colours.png", dressed);
    for (std::size_t i = worn.size(); i-- > 0;) run.putBack(*worn[i], before[i]);
    // the colours clearly apart from every one counted before them
    std::vector<std::uint32_t> apart;
    std::ostringstream all;
    for (const auto& [name, colour] : shown) {
        const std::uint32_t c = colour;
        all << " " << name << " " << std::hex << c << std::dec << ";";
        if (std::all_of(apart.begin(), apart.end(), [c](std::uint32_t o) { return clearlyApart(c, o); })) apart.push_back(c);
    }
    if (measuresPrinted()) std::printf("first colours:%s %zu clearly apart\n", all.str().c_str(), apart.size());
    EXPECT_GE(shown.size(), 10u) << "too few pieces of the figure in first colours are seen:" << all.str();
    EXPECT_GE(static_cast<int>(apart.size()), kFirstColours) << "the figure in first colours shows " << apart.size()
                                                             << " colours clearly apart over its pieces:" << all.str();
}

// ---- 9. the colour chosen is the colour of the piece
//
// Each design of a row that dresses a piece, worn alone in every pair of its
// panel's colours that lie well apart: most of what the piece draws on the
// figure (where the figure wearing it in either colour differs visibly from
// the figure without it) changes visibly from one colour to the other. A
// trim's accent is the same on light cloth and on dark, and gold, metal or
// glass the same in every colour: a piece drawn mostly in those stays as it
// was whatever the player chooses.

// Well apart: 30 or more in CIEDE2000, twice what keeps two swatches of a
// panel apart (check 6): a white and a rose (32), not a white and a blush
// (22) nor a navy and a black (19).
constexpr double kWellApart = 30;
// Most: more than half of it. Measured at the smallest window, over every
// well-apart pair: a piece wholly in its colour changes 69% or more (the
// smallest ornaments are mostly soft edge over the hair); one with a part of
// its own beside the colour (a mirror's glass, the books' strap and pages, a
// pin's metal bar, ankle socks' frill in the trim) 52 to 60%; a piece drawn
// mostly in the trim or in gold, 14 to 49% (the cape's great bow and its
// tails, a shirt collar's tie, tassels, ankle socks under black shoes, a bell
// on a thin choker, a bouquet in its paper).
constexpr double kFollowsTheChoice = 0.5;

// Of the pixels a piece draws visibly on the figure worn in either colour,
// the share that changes visibly between the two.
double changedShare(const eng::Bitmap& a, const eng::Bitmap& b, const eng::Bitmap& bare) {
    int drawn = 0, changed = 0;
    for (std::size_t i = 0; i < bare.pixels.size(); ++i) {
        if (figure_test::colourStep(a.pixels[i], bare.pixels[i]) < kSeenStep && figure_test::colourStep(b.pixels[i], bare.pixels[i]) < kSeenStep) continue;
        ++drawn;
        changed += figure_test::colourStep(a.pixels[i], b.pixels[i]) >= kSeenStep;
    }
    return drawn ? static_cast<double>(changed) / drawn : 1.0;
}

class ChosenColours : public ::testing::TestWithParam<WornRowCase> {};

TEST_P(ChosenColours, MostOfAPieceTakesTheColourChosen) {
    const wardrobe::FormSpec& spec = game::wardrobe().specs[GetParam().spec];
    const std::string row = spec.window.label + " (" + spec.row + ")";
    figure_test::FigureRun& run = figure();
    std::map<int, eng::Bitmap> bare;  // the figure without the piece, by kind
    auto wearing = [&run](const wardrobe::Dress& d, const wardrobe::Target& t) {
        const figure_test::Worn before = run.worn(d);
        run.put(d, t);
        eng::Bitmap b = run.picture(kFigureArea);
        run.putBack(d, before);
        return b;
    };
    int designs = 0;
    for (const Panel& p : panels()) {
        if (p.spec != GetParam().spec || p.count() < 2 || !p.choices.front()->dress) continue;
        const wardrobe::Dress& d = *p.choices.front()->dress;
        const int kind = p.design.outer;
        if (!bare.contains(kind)) bare.emplace(kind, wearing(d, {kind, 1, 0}));
        std::vector<eng::Bitmap> worn;
        for (const wardrobe::Choice* c : p.choices) worn.push_back(wearing(*c->dress, c->target));
        double least = 1;
        int from = 0, to = 0;
        for (int a = 1; a <= p.count(); ++a) {
            for (int b = a + 1; b <= p.count(); ++b) {
                if (deltaE2000(p.colour(a), p.colour(b)) < kWellApart) continue;
                const double share = changedShare(worn[static_cast<std::size_t>(a - 1)], worn[static_cast<std::size_t>(b - 1)], bare.at(kind));
                if (share < least || from == 0) least = share, from = a, to = b;
            }
        }
        if (from == 0) continue;  // no two of its colours lie well apart
        ++designs;
        if (measuresPrinted()) {
            std::printf("%s %s: %s of it changes between colours %d and %d, the least of its pairs well apart\n", GetParam().test.c_str(),
                        nameOf({p.design, &d}).c_str(), percent(least).c_str(), from, to);
        }
        if (const std::string folder = picturesFolder(); !folder.empty()) {
            const std::string stem = folder + "/" + d.part + "_" + std::to_string(kind) + "_" + std::to_string(p.design.design) + "_colour";
            for (int c : {from, to}) platform::writePng(stem + std::to_string(c) + ".png", worn[static_cast<std::size_t>(c - 1)]);
        }
        EXPECT_GT(least, kFollowsTheChoice) << row << ", " << nameOf({p.design, &d}) << ": worn in colours " << from << " and " << to << " ("
                                            << std::hex << p.colour(from) << " and " << p.colour(to) << std::dec << ") only " << percent(least)
                                            << " of what it draws changes: most of it keeps a colour of its own";
    }
    if (designs == 0) GTEST_SKIP() << row << ": no design offers two colours well apart";
}

INSTANTIATE_TEST_SUITE_P(ArtReads, ChosenColours, ::testing::ValuesIn(wornRows()),
                         [](const ::testing::TestParamInfo<WornRowCase>& row) { return row.param.test; });

}  // namespace
