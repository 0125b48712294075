// The placeholder drawings of the categories' part clips, by the look their
// rows give: a shape, its region on the figure and its palette. A category
// whose look uses a shape drawn here needs no drawing code of its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "art/kit.h"
#include "engine/library.h"
#include "stage/catalog.h"
#include "wardrobe/widgets/look.h"

namespace art {

// Entry k (from 1) of a palette; of Cloth, the cloth's own order.
std::uint32_t paletteColour(wardrobe::Palette p, int k);

// The shade of a dye.
std::uint32_t dyeColour(wardrobe::Dye d);

// The colour a choice shows, worn and on its swatch: colour `colour` (from 1)
// of design `design`, under `outer` where the part is nested (a kind), in the
// look's palette; for cloth, in the design's colourway.
std::uint32_t choiceColour(const wardrobe::Look& look, int outer, int design, int colour);

// The levels of a part clip: the outer clip of a nested part (style, kind), the
// design frame, the colour child.
enum class Layer { Outer, Design, Colour };

// What one level of a part clip draws on its frame.
//   Outer:  `outer` is the frame (style or kind);
//   Design: `design` is the frame, under `outer` where the part is nested;
//           `coloured` says whether the frame has a colour child drawing the rest;
//   Colour: `colour` is the frame, on design `design` (under `outer`).
Shapes drawLevel(const wardrobe::Look& look, Layer layer, int outer, int design, int colour, bool coloured);

// A picture of one choice away from the character: the part's levels (0 leaves
// a level out: no outer clip, no design, no colour child), with what it is seen
// on (a patch of skin, a head), its tints given as the character starts.
Shapes picture(const wardrobe::Look& look, int outer, int design, int colour);
// That picture fitted into the box, for a tile.
Shapes thumbnail(const wardrobe::Look& look, int outer, int design, int colour, const eng::Rect& box);
// The tile's picture, and the part of it the choice is seen on (a patch of skin
// under a face's part, the head under hair and the style under a hair design,
// the legs under legwear, a scene's walls or sky; nothing under clothes), placed
// alike: the choice's silhouette is where the two differ.
struct TilePicture {
    Shapes whole;
    Shapes ground;
};
TilePicture tilePicture(const wardrobe::Look& look, int outer, int design, int colour, const eng::Rect& box);

// The box a part of that look is drawn in, in the coordinates of the clip that shows the part.
eng::Rect drawnBox(const wardrobe::Look& look);

// Where an unlock dialog's item clip shows a preview clip of that look, what
// lies behind it (the figure or the part of it the item is worn on) and what
// lies over it (the head in front of back hair, the figure on a background).
struct PreviewPlace {
    double x = 0, y = 0, scale = 1;
    Shapes backing;
    Shapes overlay;
};
PreviewPlace previewPlace(const wardrobe::Look& look);
// The same for a tint value's picture: the head and shoulders in that skin or
// with hair of that colour, fitted into the preview box.
Shapes tintPreview(wardrobe::Palette palette, int value);

// The art of the character (its part clips in z-order), of the stage's part
// clips and of their nested and colour children, from the catalog's shapes and
// each part's look (a part without one draws nothing).
void partArt(eng::Library& lib, const stage::Catalog& catalog, const std::map<std::string, wardrobe::Look>& looks);

}  // namespace art
