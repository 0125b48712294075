// The art of the wardrobe: each row's classes by its form (windows, rows,
// panels, lists, buttons, dialogs), the character's part clips by their looks,
// and the shared widgets.
#pragma once

#include "engine/library.h"
#include "wardrobe/registry.h"

namespace art {

void registerWardrobeArt(eng::Library& lib, const wardrobe::Wardrobe& w);

void formArt(eng::Library& lib, const wardrobe::StripCategory& cat, const wardrobe::FormSpec& spec);
void formArt(eng::Library& lib, const wardrobe::OneLevelCategory& cat, const wardrobe::FormSpec& spec);
void formArt(eng::Library& lib, const wardrobe::TwoLevelHairCategory& cat, const wardrobe::FormSpec& spec);
void formArt(eng::Library& lib, const wardrobe::ThreeLevelCategory& cat, const wardrobe::FormSpec& spec);

// The class of a part clip on its holder ("kyara.meMc", "stage.bgMc").
std::string partClassOf(const wardrobe::Dress& dress);

}  // namespace art
