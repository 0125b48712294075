// Which drawings a row wears, by its look's shape and the cut or family it names, and where a shape sits.
#include <algorithm>
#include <cstdint>

#include "art/clothes/clothing.h"

namespace art::parts {

namespace C = clothing;
using wardrobe::Cut;
using wardrobe::Family;
using wardrobe::Look;
using wardrobe::Shape;

eng::Rect clothesBox(Shape s) {
    switch (s) {
        case Shape::Sleeves: return {58, 186, 184, 190};
        case Shape::Top: return {94, 184, 112, 140};
        case Shape::Collar: return {106, 176, 88, 64};
        case Shape::Cape: return {60, 176, 180, 250};
        case Shape::Skirt: return {90, 318, 120, 160};
        case Shape::Hem: return {46, 320, 208, 252};
        case Shape::Panniers: return {14, 320, 272, 282};
        case Shape::Ribbon: return {188, 14, 60, 36};
        case Shape::Accessory: return {58, 96, 40, 40};
        case Shape::Held: return {150, 60, 170, 480};  // as far as what the right hand holds reaches
        default: return {94, 184, 112, 300};
    }
}

Shapes clothes(const Look& look, int kind, int design, std::uint32_t col) {
    if (design <= 1 && look.shape != Shape::Sleeves) return {};
    const eng::Rect box = look.region.empty() ? clothesBox(look.shape) : look.region;
    const int k = std::max(0, design - 2);
    switch (look.shape) {
        case Shape::Top:
            switch (look.cut) {
                case Cut::Jacket: return C::jacket(k, col);
                case Cut::Corset: return C::corset(k, col);
                default: return C::bodice(k, col);
            }
        case Shape::Skirt: return look.cut == Cut::Overskirt ? C::overskirt(box, k, col) : C::skirt(box, k, col);
        case Shape::Hem: return C::hemTrim(box, k, col);
        case Shape::Panniers: return C::panniers(box, k, col);
        case Shape::Sleeves: return design <= 1 ? Shapes{} : C::sleeve(kind, k, col);
        case Shape::Collar: return mapped(C::collar(k, col), boxOnto(clothesBox(Shape::Collar), box));
        case Shape::Cape: return C::cape(box, k, col);
        case Shape::Ribbon: return look.cut == Cut::Sash ? C::sash(box, k, col) : C::bowShapes(box, k, col);
        case Shape::Accessory:
            // each kind of ornament has its own shapes; a row that names none wears earrings
            switch (look.family) {
                case Family::Wings: return mapped(C::wings(k, col), boxOnto(C::kWingsBox, box));
                case Family::Bows: return mapped(C::backBow(k, col), boxOnto(C::kBackBowBox, box));
                case Family::Charms: return fit(C::charm(k, col), {0, 0, 100, 100}, box.x, box.y, box.w, box.h);
                case Family::Pins: return fit(C::hairpin(k, col), {0, 0, 100, 100}, box.x, box.y, box.w, box.h);
                case Family::Clips: return fit(C::hairClip(k, col), {0, 0, 100, 100}, box.x, box.y, box.w, box.h);
                default: return fit(C::earring(k, col), {0, 0, 100, 100}, box.x, box.y, box.w, box.h);
            }
        case Shape::Held: {
            // held by the hand on the region's side (the region: as far as they
            // reach), turned outward in the left hand, which holds the other hand's things
            const bool left = box.cx() < kCx;
            const double hx = left ? 74 : 226, hy = 394, kk = 0.8, sx = left ? -kk : kk;
            return mapped(C::heldItem(k, col, left), {sx, kk, hx - 20 * sx, hy - 90 * kk});
        }
        default: return C::dress(box, k, col);
    }
}

}  // namespace art::parts
