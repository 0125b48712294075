#pragma once

#include <cstdint>

#include "engine/runtime.h"
#include "wardrobe/widgets/hair.h"
#include "wardrobe/widgets/strip_category.h"

namespace art {

// The hair-colour strip: window, row and one swatch button per hair colour.
void valueStripArt(eng::Library& lib, const wardrobe::StripCategory& cat);

// Structure and drawings of a two-level hair category: window and style row,
// design lists, colour panels, their rows and buttons, the dialogs.
void twoLevelHairArt(eng::Library& lib, const wardrobe::TwoLevelHairCategory& cat);

// The character's hair drawings: each style a shape of its own on the style
// clip, each design on its design clip, in the tint that hcset() gives; the
// colour children carry the design colour.
void hairDrawings(eng::Library& lib, const wardrobe::TwoLevelHairCategory& cat);

// Colour c (1..12) of a hair design.
std::uint32_t hairDesignColour(int c);

}  // namespace art
