// Everything a run of the game needs: the catalog of every category, the clip
// library of the stage, the widgets and the categories with their art, and the
// stage's root.
#pragma once

#include <memory>

#include "engine/runtime.h"
#include "stage/catalog.h"
#include "stage/stage.h"

namespace game {

// The catalog: the stage's base tables plus every category's rows. Built once.
const stage::Catalog& catalog();

// Registers every clip class (behaviour and art) in the library.
void registerClasses(eng::Library& lib);

// Creates the stage's root for a run (not yet on the stage).
std::shared_ptr<stage::Root> createStage(eng::Runtime& rt, const stage::GameSettings* settings);

}  // namespace game
