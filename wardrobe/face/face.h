#pragma once

#include "wardrobe/widgets/category.h"
#include "wardrobe/widgets/strip_category.h"

namespace wardrobe {

// Face, skin and background: the strip-only categories and the mouth.
const StripCategory& eyebrows();  // mayuWin, 22 designs on mayuMc
const StripCategory& skin();      // bodyWin, 16 skin values through bodyset()
const StripCategory& makeup();    // ksyWin, 18 designs on kesyouMc
const StripCategory& background();// bgWin, 48 designs on the main clip's bgMc
const StripCategory& sta();       // staWin, 18 designs on the main clip's staMc
const OneLevelCategory& mouth();  // kutiWin: tabs 1-7 and 19, design buttons 8-18

}  // namespace wardrobe

