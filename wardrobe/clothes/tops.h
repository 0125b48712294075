#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

// The tops: 23 designs on `topsMc` in the window `topsWin`.
const OneLevelCategory& tops();
// The second tops layer, worn over the first: 21 designs on `tops2Mc` in `tops2Win`.
const OneLevelCategory& tops2();

}  // namespace wardrobe
