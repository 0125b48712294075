#pragma once

#include <cstdint>
#include <functional>

#include "engine/runtime.h"
#include "wardrobe/widgets/three_level.h"

namespace art {

// The colour of colour c of design frame F of kind K.
using KindPalette = std::function<std::uint32_t(int K, int F, int c)>;

// Structure and drawings of a three-level category: window with its kind strip,
// design lists with their nav buttons, panels with their colour rows and
// buttons, the dialogs with their previews and watch buttons.
void threeLevelArt(eng::Library& lib, const wardrobe::ThreeLevelCategory& cat, const KindPalette& palette);

// The legwear part clip's drawings: skin legs per kind, shoes per design,
// stockings and shoe uppers per colour.
void legwearArt(eng::Library& lib, const wardrobe::ThreeLevelCategory& cat);
std::uint32_t legwearColour(int c);

}  // namespace art
