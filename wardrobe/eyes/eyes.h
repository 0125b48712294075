#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

// The eye category: 24 designs in the eye window `meWin`.
const OneLevelCategory& eyes();

}  // namespace wardrobe
