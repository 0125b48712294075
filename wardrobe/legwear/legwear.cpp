#include "wardrobe/legwear/legwear.h"

namespace wardrobe {

namespace {

constexpr std::int32_t kLong = -820;  // the bound of a row that scrolls
const std::vector<int> kFree{1, 2};

KindDesign twelve(int frame) { return {frame, {12, kFree, kLong}}; }
KindDesign five(int frame, std::int32_t bottm = 0) { return {frame, {5, kFree, bottm}}; }

}  // namespace

const ThreeLevelCategory& legwear() {
    static const ThreeLevelCategory c{
        .label = "Legwear",
        .menuTab = 9,
        .window = "ashiWin",
        .stem = "ashi",
        .letter = "a",
        .inner = "k",
        .dialogStem = "kaiA",
        // the kind on ashiMc, the shoe design on kutuMc, its colour on cv; then bodyset()
        .dress = {.part = "ashiMc", .nested = "kutuMc", .colours = {"cv"}, .tint = Tint::Skin},
        // design frame, colours (1 and 2 free), panel bound
        .kinds =
            {
                // frame 7: five colours, yet its row scrolls like the twelve-colour rows
                {twelve(2), twelve(3), twelve(4), twelve(5), twelve(6), five(7, kLong), five(8), five(9)},
                {twelve(2), twelve(3), five(4), five(5), five(6), five(7), five(8), five(9), five(10)},
                {twelve(2), twelve(3), five(4), five(5), five(6), five(7), five(8)},
            },
        .look = {.shape = Shape::Legs, .palette = Palette::Stockings},
        .swatches = Palette::Stockings,
    };
    return c;
}

}  // namespace wardrobe
