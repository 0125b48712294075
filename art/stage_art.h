#pragma once

#include "engine/library.h"
#include "stage/catalog.h"

namespace art {

// The structure and drawings of the stage's and the shell's clip classes (the
// character's part clips are the wardrobe's art).
void registerStageArt(eng::Library& lib, const stage::Catalog& catalog);

}  // namespace art
