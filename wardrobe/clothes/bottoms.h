// The bottoms and the second bottoms layer: one-level rows dressing `btmMc`
// and `btm2Mc`.
#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

const OneLevelCategory& bottoms();
const OneLevelCategory& bottoms2();

}  // namespace wardrobe
