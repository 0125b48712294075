#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

// The front ribbon (`fribonWin` on `fribonMc`) and the back ribbon (`bribonWin`
// on `bribonMc`): design 1 worn without a colour, designs 2 to 7 in twelve
// colours on both colour children.
const OneLevelCategory& frontRibbon();
const OneLevelCategory& backRibbon();

}  // namespace wardrobe
