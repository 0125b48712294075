#pragma once

#include "wardrobe/widgets/hair.h"

namespace wardrobe {

// Back hair: 29 styles in `hbWin`; styles 7, 14, 18 and 24 to 29 have designs,
// eight others are locked as a whole.
const TwoLevelHairCategory& backHair();

}  // namespace wardrobe
