// The hem: a one-level row dressing `susoMc`.
#pragma once

#include "wardrobe/widgets/category.h"

namespace wardrobe {

const OneLevelCategory& hem();

}  // namespace wardrobe
