// The two back-accessory layers, each a one-level row of its own on its own
// part clip, keys, opener and dialog.
#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

const OneLevelCategory& backAccessory1();
const OneLevelCategory& backAccessory2();

}  // namespace wardrobe
