// Everything a run of the game needs: the wardrobe (every category's row and
// what is derived from it), the clip library of the stage, the widgets and the
// categories with their art, and the stage's root.
#pragma once

#include <memory>

#include "engine/runtime.h"
#include "stage/catalog.h"
#include "stage/stage.h"
#include "wardrobe/registry.h"

namespace game {

// The game's wardrobe, built and checked once.
const wardrobe::Wardrobe& wardrobe();
const stage::Catalog& catalog();

// Registers every clip class (behaviour and art) of the stage and of the
// wardrobe's rows, then checks the library whole: throws wardrobe::SetupError
// naming the rows at fault. The art of the stage, the shell, the menu and the
// character is made at once; the rest (windows, panels, lists, dialogs, the
// colours of each design) when first needed, from the wardrobe's rows, which
// must therefore outlive the library.
void registerClasses(eng::Library& lib, const wardrobe::Wardrobe& w);
void registerClasses(eng::Library& lib);

// Creates the stage's root for a run (not yet on the stage).
std::shared_ptr<stage::Root> createStage(eng::Runtime& rt, const stage::GameSettings* settings);

}  // namespace game
