#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

// The haku category: ten designs with colours on `hakuMc` in the window `hakuWin`.
const OneLevelCategory& haku();

}  // namespace wardrobe
