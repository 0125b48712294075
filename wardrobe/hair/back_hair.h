#pragma once

#include "wardrobe/widgets/hair.h"

namespace wardrobe {

// Back hair: 29 styles in `hbWin`; styles 7 and 14 have designs, and the tabs
// of 18 and 24 to 29 wait for their tables.
const TwoLevelHairCategory& backHair();

}  // namespace wardrobe
