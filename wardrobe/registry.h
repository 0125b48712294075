// Every category of the wardrobe, each one row of one of the form tables, and
// what is derived from them once: each row's choices and dialogs, and the
// catalog through which the stage meets them. Nothing else lists categories.
#pragma once

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/library.h"
#include "stage/catalog.h"
#include "wardrobe/widgets/category.h"
#include "wardrobe/widgets/form.h"
#include "wardrobe/widgets/hair.h"
#include "wardrobe/widgets/strip_category.h"
#include "wardrobe/widgets/three_level.h"

namespace wardrobe {

using CategoryRow =
    std::variant<const StripCategory*, const OneLevelCategory*, const TwoLevelHairCategory*, const ThreeLevelCategory*>;
using Registry = std::vector<CategoryRow>;

// The game's categories, in the order of their menu tabs.
const Registry& registry();

// A mistake in the tables, found while the game is set up: every message names
// the row at fault.
class SetupError : public std::runtime_error {
public:
    explicit SetupError(const std::vector<std::string>& problems);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

// The registry with what is derived from it.
struct Wardrobe {
    Registry rows;
    std::vector<FormSpec> specs;  // specs[i] belongs to rows[i]
    stage::Catalog catalog;
};

// Derives every row's spec and fills the catalog from the base (the stage's
// z-order of part clips). Throws SetupError for tables that disagree: a part
// the character lacks, two rows with one window, tab, key prefix, key, opener,
// dialog or part.
Wardrobe buildWardrobe(const Registry& rows, stage::Catalog base = stage::baseCatalog());

// Registers the behaviour of every class of every row (the wardrobe must outlive the library).
void registerBehaviours(eng::Library& lib, const Wardrobe& w);

// The whole library once art and behaviour are registered: every opener's
// dialog exists with its art, every lockable button's key is a case of its
// opener's dialog, every class with behaviour has art. Returns the problems.
std::vector<std::string> checkLibrary(const eng::Library& lib, const Wardrobe& w);

}  // namespace wardrobe
