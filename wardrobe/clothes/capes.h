#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

// The cape category: designs 2 to 21 of `capeMc` in the window `capeWin`.
const OneLevelCategory& capes();

}  // namespace wardrobe
