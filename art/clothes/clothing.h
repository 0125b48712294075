// The drawings of the clothes, legwear and what the figure carries, one family
// of garments a file, and the pieces they are all cut from. Each piece is drawn
// on the figure's body, following the outline of the part it covers within the
// band of the body its region gives. The row's look names which garment it is
// (its cut: a bodice, a jacket or a corset; its family for the ornaments), and
// the design number the cut of that garment. Only the files of art/clothes/
// include this header: the rest of the art library reaches the clothes through
// art/parts.h.
//
// Which file of art/clothes/ holds what:
//   cloth.cpp         the shared pieces: cloth, trims, dots, and the small motifs
//   tops.cpp          bodice, jacket, corset
//   skirts.cpp        skirt, overskirt, dress (a bodice over a skirt)
//   hem_panniers.cpp  hemTrim, panniers
//   sleeves.cpp       sleeve
//   collars.cpp       collar
//   capes.cpp         cape
//   ribbons.cpp       bowShapes, sash
//   ornaments.cpp     earring, charm, hairpin, hairClip
//   back_pieces.cpp   wings, backBow
//   held.cpp          heldItem
//   legwear.cpp       parts::legs(), parts::legwear(): the legs, stockings, shoes
//   clothes.cpp       parts::clothes(), parts::clothesBox(): which of these a
//                     row wears, by its look's shape and cut or family, and
//                     where a shape sits when its row gives no region
#pragma once

#include <cstdint>
#include <functional>

#include "art/parts.h"

namespace art::parts::clothing {

// ---- the shared pieces (cloth.cpp)

void add(Shapes& to, const Shapes& more);
// The left half as `make` draws it, and its mirror image about the figure's middle.
void both(Shapes& to, const Pts& left, const std::function<eng::Shape(const Pts&)>& make);

// The left edge of the body at height y, `ease` wider.
double edge(double y, double ease);
// A piece of cloth: the colour a little lighter at the top, a darker outline.
eng::Shape cloth(const Pts& p, std::uint32_t colour, double lineWidth = 1.6);
eng::Shape trimLine(const Pts& p, std::uint32_t colour, double w = 2);

// A garment cut into `s`: pieces outlined `lineWidth` wide, a left piece with
// its mirror, and trim lines, alone or with their mirror. Its pieces are cloth
// unless `look` makes them otherwise (a wing's pane, a cuff with straight edges).
struct Cutting {
    using Look = std::function<eng::Shape(const Pts&, std::uint32_t colour, double lineWidth)>;
    Shapes& s;
    double lineWidth;
    Look look = [](const Pts& p, std::uint32_t c, double w) { return cloth(p, c, w); };
    void piece(const Pts& p, std::uint32_t c) const { s.push_back(look(p, c, lineWidth)); }
    void pair(const Pts& left, std::uint32_t c) const {
        piece(left, c);
        piece(flipped(left), c);
    }
    void stripe(const Pts& p, double w, std::uint32_t c) const { s.push_back(trimLine(p, c, w)); }
    void stripes(const Pts& left, double w, std::uint32_t c) const {
        stripe(left, w, c);
        stripe(flipped(left), w, c);
    }
};

// The gold of buckles, rings and braid.
inline constexpr std::uint32_t kGold = 0xffe8c050;

// A trim colour that shows on the cloth.
std::uint32_t trimOf(std::uint32_t colour);
// The trim of design k: on light or dark cloth a colour of the design's own, so
// designs stay apart in their first colour; on other cloth a shade of it.
std::uint32_t trimOf(std::uint32_t colour, int k);
// A shade of a piece that shows on it in any colour: darker on pale cloth,
// lighter on dark, so a pale piece on a pale tile still reads.
std::uint32_t deepOf(std::uint32_t colour);
// A second layer of cloth, `k` of the way from the colour to a trim: on white
// or cream the trim's own accent, so a white piece reads on a pale tile; on
// any other colour a shade of it, as half a far accent turns the colour grey
// (mint and pink, mustard and teal).
std::uint32_t layerOf(std::uint32_t colour, std::uint32_t trim, double k);
// Dots spread over the band between y0 and y1 inside the body's edge.
void dots(Shapes& s, double y0, double y1, double ease, std::uint32_t colour, double r = 2.6);

// Small motifs, each centred on (x, y) and about r from its middle.
eng::Shape withLine(eng::Shape s, std::uint32_t line, double w = 1.6);
eng::Shape disc(double x, double y, double r, std::uint32_t fill, std::uint32_t line);
// A pearl or bead: a disc with its shine.
void pearl(Shapes& s, double x, double y, double r, std::uint32_t col, std::uint32_t line);
// A ring, its band `w` wide.
eng::Shape band(double x, double y, double r, double w, std::uint32_t col);
Pts starOf(double x, double y, double r, int points, double inner = 0.45);
// A heart, its point down, or turned by `turn` (radians) about its middle.
eng::Shape heart(double x, double y, double r, std::uint32_t col, std::uint32_t line, double turn = 0);
// A drop hanging from its point at the top.
eng::Shape drop(double x, double y, double r, std::uint32_t col, std::uint32_t line);
eng::Shape crescent(double x, double y, double r, std::uint32_t col, std::uint32_t line);
void flower(Shapes& s, double x, double y, double r, int petals, std::uint32_t col, std::uint32_t line);
// A bow: two loops either side of a knot, `spread` how far they reach.
void bowKnot(Shapes& s, double x, double y, double spread, double h, std::uint32_t col, std::uint32_t line);
// The point `a` of the way along (ux, uy) from o and `b` of the way across it along (vx, vy).
Pt along(const Pt& o, double ux, double uy, double vx, double vy, double a, double b, bool sharp = false);
// A bow's loop from its knot out to its end, `h` wide either side of the line
// between them: narrow at the knot, full and lifted at its end, the ribbon's
// inside seen in its opening, a fold running to the knot.
void bowLoop(Shapes& s, Pt knot, Pt end, double h, std::uint32_t fill, std::uint32_t line, std::uint32_t inside, double lineWidth = 2.2);
// A ribbon's tail from a to b, w0 wide at its top and w1 at its end, cut in a notch.
void ribbonTail(Shapes& s, Pt a, Pt b, double w0, double w1, std::uint32_t fill, std::uint32_t line, double lineWidth = 2);
// A bar from one point to another, `w` thick, rounded at its ends, outlined.
void bar(Shapes& s, double x0, double y0, double x1, double y1, double w, std::uint32_t col, std::uint32_t line);

// ---- the families: design k (0: the first design worn) in colour col. Those
// given a band or box draw within it, in the figure's coordinates; the tops
// are cut to the figure whatever their region; the others draw in a box of
// their own, which parts::clothes() lays in the region.

// tops.cpp
Shapes bodice(int k, std::uint32_t col);
Shapes jacket(int k, std::uint32_t col);
Shapes corset(int k, std::uint32_t col);

// skirts.cpp
Shapes skirt(const eng::Rect& band, int k, std::uint32_t col);
Shapes overskirt(const eng::Rect& band, int k, std::uint32_t col);
Shapes dress(const eng::Rect& band, int k, std::uint32_t col);

// hem_panniers.cpp
Shapes hemTrim(const eng::Rect& r, int k, std::uint32_t col);
Shapes panniers(const eng::Rect& r, int k, std::uint32_t col);

// sleeves.cpp: both arms to the length of `kind`
Shapes sleeve(int kind, int k, std::uint32_t col);

// collars.cpp: round the neck, in the collar's own box (clothesBox(Shape::Collar))
Shapes collar(int k, std::uint32_t col);

// capes.cpp
Shapes cape(const eng::Rect& r, int k, std::uint32_t col);

// ribbons.cpp
Shapes bowShapes(const eng::Rect& r, int k, std::uint32_t col);
Shapes sash(const eng::Rect& r, int k, std::uint32_t col);

// ornaments.cpp: in a box of 100 x 100
Shapes earring(int k, std::uint32_t col);
Shapes charm(int k, std::uint32_t col);
Shapes hairpin(int k, std::uint32_t col);
Shapes hairClip(int k, std::uint32_t col);

// back_pieces.cpp: drawn as worn, in the figure's coordinates within these
// boxes, which parts::clothes() lays onto the row's region
inline constexpr eng::Rect kWingsBox{-16, 20, 332, 340};
inline constexpr eng::Rect kBackBowBox{-12, 110, 324, 480};
Shapes wings(int k, std::uint32_t col);
Shapes backBow(int k, std::uint32_t col);

// held.cpp: in a box of 100 x 160, the fist at (20, 90), outward to the right;
// each hand holds things of its own
Shapes heldItem(int k, std::uint32_t col, bool otherHand);

}  // namespace art::parts::clothing
