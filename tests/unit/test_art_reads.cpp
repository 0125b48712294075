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
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/game_setup.h"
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

}  // namespace
