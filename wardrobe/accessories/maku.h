#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

// The maku category: 12 design frames on `makuMc` in the window `makuWin`.
const OneLevelCategory& maku();

}  // namespace wardrobe
