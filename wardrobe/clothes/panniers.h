// The panniers: a one-level row dressing `panieMc`.
#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

const OneLevelCategory& panniers();

}  // namespace wardrobe
