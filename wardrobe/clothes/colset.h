#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

// The corset category `colset`: designs 2 to 16 of `colsetMc` in the window `colsetWin`.
const OneLevelCategory& colset();

}  // namespace wardrobe
