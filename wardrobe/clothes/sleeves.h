#pragma once

#include "wardrobe/widgets/three_level.h"

namespace wardrobe {

// Sleeves: three arm kinds in the three-level window `udeWin`.
const ThreeLevelCategory& sleeves();

}  // namespace wardrobe
