#pragma once

#include "wardrobe/widgets/hair.h"

namespace wardrobe {

// Hair colour: 40 free colours in the strip-only window `hcWin`.
const ValueStripCategory& hairColour();

}  // namespace wardrobe
