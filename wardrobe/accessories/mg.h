#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

// The mg category: 19 design frames on `mgMc` in the window `mgWin`.
const OneLevelCategory& mg();

}  // namespace wardrobe
