// The ear accessories: a one-level row on mimiakuMc.
#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

const OneLevelCategory& earAccessories();

}  // namespace wardrobe
