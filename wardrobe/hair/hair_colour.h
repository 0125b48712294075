#pragma once

#include "wardrobe/widgets/strip_category.h"

namespace wardrobe {

// Hair colour: 40 free colours in the strip-only window `hcWin`.
const StripCategory& hairColour();

}  // namespace wardrobe
