#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

// The collar category `eri`: designs 2 to 21 of `eriMc` in the window `eriWin`.
const OneLevelCategory& collars();

}  // namespace wardrobe
