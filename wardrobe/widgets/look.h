// How the placeholder art draws a category's part clip: a shape, where it sits
// on the figure, the palette its colours come from and, where the shape has
// more than one set of drawings, which of them the category wears. Plain data:
// the tables carry it, the art library reads it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"

namespace wardrobe {

enum class Shape : std::uint8_t {
    None,      // nothing drawn
    Figure,    // the figure itself, in the skin's tint
    Eyes,
    Brows,
    Mouth,
    Makeup,
    Hair,      // the hair in front: style clip, design clip, ornaments in the design colours
    BackHair,  // the hair behind the head and body, framing them: likewise
    Legs,      // legs by kind, shoes by design, stockings by colour
    Backdrop,  // the stage behind the figure
    Stand,     // a stand beside the figure
    Garment,   // a piece of clothing in its region, its cut varying with the design
    // Clothes and accessories in their usual place on the figure (a region moves them):
    Sleeves,   // both arms
    Top,       // the upper body
    Collar,    // around the neck
    Cape,      // over the shoulders and back
    Skirt,     // the hips and thighs
    Hem,       // the lower edge of a skirt
    Panniers,  // under the skirt, widening it
    Ribbon,    // on the head
    Accessory, // a small ornament (back, ears, hair)
    Held,      // an item held in the hand
};

enum class Palette : std::uint8_t {
    Tones,      // twelve clear colours
    Eyes,       // iris colours
    Lips,
    Hair,       // the hair-colour values
    Skin,       // the skin values
    Ornaments,  // the colours of hair designs
    Cloth,      // fabric colours: a design's colourway (below)
};

// The dyes clothes are coloured in; the art gives each its shade.
enum class Dye : std::uint8_t {
    White, Cream, Rose, Blush, Cherry, Wine, Coral, Mustard, Green, Olive, Teal,
    Mint, Sky, Blue, Navy, Plum, Lilac, Brown, Tan, Black, Grey,
};

// A design's first colours, in the order of its colour numbers: the first two a
// pair worn together (the free ones, where the design has two). A design of
// more colours goes on in the dyes of the families of colour these leave out.
using Colourway = std::vector<Dye>;

// The set of drawings a shape takes its designs from, where it has more than one:
// each kind of small ornament, and each piece worn on the back, has shapes of its own.
enum class Family : std::uint8_t {
    Own,       // the shape's only set (an Accessory that names none: earrings)
    Earrings,  // studs, hoops and drops hanging from the lobe
    Charms,    // little figures hanging from a ring
    Pins,      // hairpins: a bar and what tops it
    Clips,     // hair clips and barrettes
    Wings,     // spread either side of the back
    Bows,      // a great bow or ribbon tied at the back, its tails falling
};

// The cut of a piece of clothing whose shape is worn more than one way: which
// garment the row is, whatever its region. Apart from Family, whose sets must
// each look unlike the others: a jacket and the bodice under it may share an
// outline.
enum class Cut : std::uint8_t {
    Own,        // the shape's usual cut: a bodice, a skirt, a bow
    Bodice,     // a top over the torso
    Jacket,     // a short jacket over the top, open in front
    Corset,     // a corset at the waist
    Skirt,      // a skirt from the waist
    Overskirt,  // worn over a skirt, shorter
    Bow,        // a ribbon tied in a bow
    Sash,       // a ribbon round the waist
};

struct Look {
    Shape shape = Shape::None;
    Palette palette = Palette::Tones;
    Family family = Family::Own;
    Cut cut = Cut::Own;
    // Where the shape sits, in the coordinates of the clip that shows the part;
    // empty: the shape's own place.
    eng::Rect region{};
    // Cloth: the colourways of the row's designs, its first design wearing the
    // first and each next design the next, round again, whatever its kind.
    // Empty: every design in the cloth's own order.
    std::vector<Colourway> colourways{};
};

}  // namespace wardrobe
