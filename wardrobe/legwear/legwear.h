#pragma once

#include "wardrobe/widgets/three_level.h"

namespace wardrobe {

// Legwear and shoes: three kinds in the three-level window `ashiWin`.
const ThreeLevelCategory& legwear();

}  // namespace wardrobe
