#pragma once

#include "wardrobe/widgets/hair.h"

namespace wardrobe {

// Front hair: 27 styles in `hfWin`; styles 2, 21, 22, 23 and 25 have designs.
const TwoLevelHairCategory& frontHair();

}  // namespace wardrobe
