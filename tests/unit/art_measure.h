// Measures of the art as a player sees it, shared by the tests of the art
// library: the rows of design tiles with the picture each tile shows, the size
// of a row's slot, and the silhouettes of pictures compared as drawn and as
// shapes whatever their size.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "art/drawings.h"
#include "art/kit.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "platform/vector_drawer.h"
#include "wardrobe/widgets/category.h"
#include "wardrobe/widgets/hair.h"
#include "wardrobe/widgets/strip_category.h"
#include "wardrobe/widgets/three_level.h"

namespace art_measure {

struct Library {
    eng::FakeServices fakes;
    eng::Runtime rt{fakes.services()};
    // all of it made, as a player who opens everything sees it
    Library() {
        game::registerClasses(rt.library());
        rt.library().makeAllArt();
    }
    eng::Library& lib() { return rt.library(); }
};

// ---- the rows of design tiles

// A row of design tiles: its class, the name its pattern gives it (the class
// where no name is given from outside) and, by slot, the picture each tile
// shows. `posed` names the clip in a tile's look that its button poses on the
// tile's slot (a hair design list's icon); empty: none is posed.
struct DesignRow {
    std::string cls;
    std::string name;
    std::vector<int> slots;
    std::function<art::TilePicture(int slot, const eng::Rect& box)> picture;
    std::string posed;
};

inline DesignRow designRow(std::string cls, std::string name, std::vector<int> slots,
                           std::function<art::TilePicture(int, const eng::Rect&)> picture, std::string posed = {}) {
    return {std::move(cls), std::move(name), std::move(slots), std::move(picture), std::move(posed)};
}

inline std::vector<int> upTo(int n) {
    std::vector<int> v;
    for (int k = 1; k <= n; ++k) v.push_back(k);
    return v;
}

// The rows whose tiles choose designs (or styles, or kinds): not the colour
// panels, whose buttons only recolour a design, nor the rows of tint values.
inline std::vector<DesignRow> designRows(const wardrobe::StripCategory& c) {
    if (c.dress.writesTint) return {};
    return {designRow(c.rowClass(), c.window + ".row", upTo(c.designs),
                      [&c](int k, const eng::Rect& box) { return art::tilePicture(c.look, 0, k, 0, box); })};
}

inline std::vector<DesignRow> designRows(const wardrobe::OneLevelCategory& c) {
    // a design with a panel wears its first colour on its tab
    return {designRow(c.windowRowClass(), c.window + ".row", upTo(c.designCount()), [&c](int d, const eng::Rect& box) {
        return art::tilePicture(c.look, 0, d, c.hasPanel(d) ? 1 : 0, box);
    })};
}

inline std::vector<DesignRow> designRows(const wardrobe::TwoLevelHairCategory& c) {
    std::vector<DesignRow> rows = {designRow(c.rowClass(), c.window + ".row", upTo(c.styleCount),
                                             [&c](int s, const eng::Rect& box) { return art::tilePicture(c.look, s, 0, 0, box); })};
    // a list's icons draw each design over its style, at the style's size, as its thumbnail does
    for (const wardrobe::HairStyle& st : c.designed) {
        const int s = st.style;
        rows.push_back(designRow(
            c.listRowClass(s), c.prefix + std::to_string(s) + ".row", upTo(st.designs),
            [&c, s](int d, const eng::Rect& box) { return art::tilePicture(c.look, s, d, 1, box); }, c.iconClip));
    }
    return rows;
}

inline std::vector<DesignRow> designRows(const wardrobe::ThreeLevelCategory& c) {
    std::vector<DesignRow> rows = {designRow(c.windowRowClass(), c.window + ".row", upTo(c.kindCount()), [&c](int K, const eng::Rect& box) {
        const auto& designs = c.designs(K);
        return art::tilePicture(c.look, K, designs.empty() ? 1 : designs.front().frame, 1, box);
    })};
    for (int K = 1; K <= c.kindCount(); ++K) {
        std::vector<int> frames;
        for (const wardrobe::KindDesign& d : c.designs(K)) frames.push_back(d.frame);
        rows.push_back(designRow(c.listRowClass(K), c.listPattern(K) + ".row", frames,
                                 [&c, K](int F, const eng::Rect& box) { return art::tilePicture(c.look, K, F, 1, box); }));
    }
    return rows;
}

// The placement of slot k's button in its row, or nullptr.
inline const eng::Placement* slotPlacement(const eng::Library& lib, const std::string& rowCls, int slot) {
    const eng::ClipArt* row = lib.art(rowCls);
    if (!row || row->frames.empty()) return nullptr;
    for (const eng::Placement& p : row->frames.front().children) {
        if (p.name == "bt" + std::to_string(slot)) return &p;
    }
    return nullptr;
}

// The look a button class shows (its btMc), or nullptr.
inline const eng::ClipArt* lookOf(const eng::Library& lib, const std::string& buttonCls) {
    const eng::ClipArt* bt = lib.art(buttonCls);
    if (!bt || bt->frames.empty() || bt->frames.front().children.empty()) return nullptr;
    const eng::ClipArt* look = lib.art(bt->frames.front().children.front().cls);
    if (!look || look->frames.empty() || look->frames.front().shapes.empty()) return nullptr;
    return look;
}

// The size slot k's button has in its row: its look's face, scaled as the row places it.
inline eng::Rect slotSize(const eng::Library& lib, const std::string& rowCls, int slot) {
    const eng::Placement* p = slotPlacement(lib, rowCls, slot);
    const eng::ClipArt* look = p ? lookOf(lib, p->cls) : nullptr;
    if (!look) return {};
    const eng::Rect face = look->frames.front().shapes.front().r;
    return {0, 0, face.w * p->sx, face.h * p->sy};
}

// ---- silhouettes

// Where a tile's picture differs from what its design is seen on: the tile's
// ground, or the patch of skin, head or walls under it. Colours do not count:
// the same cut in another colour has the same silhouette. One bit a pixel, row
// by row.
struct Silhouette {
    int w = 0, h = 0;
    std::vector<std::uint64_t> bits;
    Silhouette(int width, int height) : w(width), h(height), bits((static_cast<std::size_t>(width * height) + 63) / 64) {}
    bool at(int x, int y) const {
        const auto i = static_cast<std::size_t>(y * w + x);
        return (bits[i / 64] >> (i % 64)) & 1;
    }
    void set(std::size_t i) { bits[i / 64] |= std::uint64_t{1} << (i % 64); }
};

// Whether two pixels differ by more than antialiasing noise: about a tenth of
// the way to another colour in some channel (alpha included, colours weighed by
// their alpha). An eye's white on skin shows, noise does not.
inline bool silhouetteStep(std::uint32_t a, std::uint32_t b) {
    if (a == b) return false;
    int most = std::abs(static_cast<int>(a >> 24) - static_cast<int>(b >> 24));
    for (int shift : {0, 8, 16}) {
        const int x = static_cast<int>(((a >> shift) & 0xff) * (a >> 24) / 255), y = static_cast<int>(((b >> shift) & 0xff) * (b >> 24) / 255);
        most = std::max(most, std::abs(x - y));
    }
    return most > 24;
}

// The silhouette of what differs between two pictures of one size.
inline Silhouette silhouette(const eng::Bitmap& whole, const eng::Bitmap& ground) {
    Silhouette s(whole.width, whole.height);
    for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
        if (silhouetteStep(whole.pixels[i], ground.pixels[i])) s.set(i);
    }
    return s;
}

// The picture's silhouette in a box of w x h, its shapes mapped by `base` (a
// scale: the picture as a smaller window shows it).
inline Silhouette silhouette(platform::VectorDrawer& d, const art::TilePicture& p, int w, int h, const eng::Transform& base = {}) {
    eng::Bitmap whole = eng::makeBitmap(w, h, 0), ground = whole;
    d.drawShapes(p.whole, whole, base);
    d.drawShapes(p.ground, ground, base);
    return silhouette(whole, ground);
}

// The silhouette's shape whatever its size and place: its own box scaled onto a
// square grid, a cell set where most of the box's part under it is. A piece cut
// shorter or drawn smaller keeps its shape.
constexpr int kGrid = 32;

inline Silhouette normalised(const Silhouette& s) {
    int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            if (!s.at(x, y)) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    Silhouette out(kGrid, kGrid);
    if (x1 < 0) return out;
    const double bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    constexpr int kSamples = 4;  // a side of the cell
    for (int j = 0; j < kGrid; ++j) {
        for (int i = 0; i < kGrid; ++i) {
            int in = 0;
            for (int b = 0; b < kSamples; ++b) {
                for (int a = 0; a < kSamples; ++a) {
                    const int x = x0 + static_cast<int>((i + (a + 0.5) / kSamples) * bw / kGrid);
                    const int y = y0 + static_cast<int>((j + (b + 0.5) / kSamples) * bh / kGrid);
                    in += s.at(x, y);
                }
            }
            if (2 * in >= kSamples * kSamples) out.set(static_cast<std::size_t>(j * kGrid + i));
        }
    }
    return out;
}

// The cells in one shape and not the other, and the cells in either.
inline std::pair<int, int> compare(const Silhouette& a, const Silhouette& b) {
    int differ = 0, either = 0;
    for (std::size_t i = 0; i < a.bits.size(); ++i) {
        differ += std::popcount(a.bits[i] ^ b.bits[i]);
        either += std::popcount(a.bits[i] | b.bits[i]);
    }
    return {differ, either};
}

// Two drawings look alike when their silhouettes, as drawn in one box, differ in
// too few pixels: in fewer than 2% of the box's pixels, a change too small to
// see at that size, and in fewer than 15% of the pixels either covers, a small
// change to what is drawn (a smile and a frown are tiny in their tiles, yet
// differ in most of their pixels). One earring with and without a dot, the same
// wings with a thicker outline differ in at most 1.4% of their box and 6% of
// their pixels.
inline bool drawnAlike(int differ, int either, int box) { return differ < 0.02 * box && differ < 0.15 * either; }

// Two designs have one shape when their silhouettes, each scaled from its own
// box onto the grid, differ in fewer than 22% of the cells either covers. A
// piece cut shorter or drawn smaller keeps its shape, and a small add-on does
// not make another piece: a collar standing up behind a cape changed 19% of the
// cape's cells, a bow at a waistband less than 10%, cutting a corset or a skirt
// shorter 6 to 15%, a bolero cut shorter 15%.
inline bool oneShape(const Silhouette& cellsA, const Silhouette& cellsB) {
    const auto [differ, either] = compare(cellsA, cellsB);
    return differ < 0.22 * either;
}

}  // namespace art_measure
