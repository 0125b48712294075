#pragma once

#include "engine/runtime.h"
#include "stage/catalog.h"

namespace art {

// The structure and drawings of the stage's and the shell's clip classes.
void registerStageArt(eng::Library& lib, const stage::Catalog& catalog);
// Drawings of the character's part clips (their structure comes from the catalog).
void decorateCharacter(eng::Library& lib, const stage::Catalog& catalog);

}  // namespace art
