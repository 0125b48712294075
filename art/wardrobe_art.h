#pragma once

#include <cstdint>
#include <functional>

#include "engine/runtime.h"
#include "wardrobe/widgets/category.h"

namespace art {

// The colour of colour c of design d of a category, for swatches and part clips.
using Palette = std::function<std::uint32_t(int d, int c)>;

// Structure and drawings of a one-level category: window, design row and tabs,
// panels, colour rows and buttons, the dialog with its preview and watch button.
void oneLevelArt(eng::Library& lib, const wardrobe::OneLevelCategory& cat, const Palette& palette);

// The eye part clip's drawings: each design a shape of its own, each colour its iris colour.
void eyeArt(eng::Library& lib, const wardrobe::OneLevelCategory& cat);
std::uint32_t eyeColour(int c);

// The shared art of the wardrobe widgets (design tabs, watch button, lock look).
void widgetArt(eng::Library& lib);

}  // namespace art
