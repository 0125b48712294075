#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

// Held item 1: five designs with colours on `item1Mc` and, alike, its back layer `item1uraMc`.
const OneLevelCategory& heldItem1();
// Held item 2: six designs with colours on `item2Mc`.
const OneLevelCategory& heldItem2();

}  // namespace wardrobe
