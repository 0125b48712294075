#pragma once

#include "engine/runtime.h"

namespace art {

// Placeholder art of the face, skin and background categories, from their
// tables: windows, rows and buttons that show what they choose, the dialogs
// with their previews, and the drawings of every design on the character
// (brows, mouth, make-up) and on the stage (background, sta).
void faceArt(eng::Library& lib);

}  // namespace art
