// Registering the stage's and the shell's classes, and making the root of a run.
#pragma once

#include "engine/runtime.h"
#include "stage/catalog.h"
#include "stage/stage.h"

namespace stage {

// Registers the behaviour of every stage and shell class, and the structure of
// the character's part clips.
void registerBehaviours(eng::Library& lib, const Catalog& catalog);

// Creates the root of a run: the library must hold the stage's classes.
std::shared_ptr<Root> createRoot(eng::Runtime& rt, const GameSettings* settings, const Catalog* catalog);

}  // namespace stage
