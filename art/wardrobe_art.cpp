/*
 * Fills the library with the drawings of the shared widgets, then of the part clips, then of one
 * form per catalogue row.
 */
#include "art/drawings.h"
#include "art/forms.h"
#include "art/kit.h"
#include "stage/character.h"

namespace art {

std::string partClassOf(const wardrobe::Dress& dress) {
    return stage::partClass(dress.holder == wardrobe::Holder::MainClip ? "stage" : "kyara", dress.part);
}

void registerWardrobeArt(eng::Library& lib, const wardrobe::Wardrobe& w) {
    widgetArt(lib);
    std::map<std::string, wardrobe::Look> looks;
    for (const wardrobe::FormSpec& spec : w.specs) {
        // A part named in several specs keeps the look of the last one.
        for (const wardrobe::PartSpec& p : spec.parts) looks[p.name] = p.look;
    }
    partArt(lib, w.catalog, looks);
    // Row i is drawn from specs[i], so both lists must keep the same order.
    for (std::size_t i = 0; i < w.rows.size(); ++i) {
        std::visit([&](const auto* cat) { formArt(lib, *cat, w.specs[i]); }, w.rows[i]);
    }
}

}  // namespace art
