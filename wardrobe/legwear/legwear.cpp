#include "wardrobe/legwear/legwear.h"

namespace wardrobe {

namespace {

constexpr std::int32_t kLong = -820;  // the bound of a row that scrolls
const std::vector<int> kFree{1, 2};

KindDesign twelve(int frame) { return {frame, {12, kFree, kLong}}; }
KindDesign five(int frame, std::int32_t bottm = 0) { return {frame, {5, kFree, bottm}}; }

// Stockings and socks, a colourway a design whatever its length: white first,
// close to the skin, for their patterns, cuffs and shoes to show on.
std::vector<Colourway> stockingColourways() {
    using enum Dye;
    return {
        {White, Navy, Cherry, Sky, Mustard},  // plain, a band at the top
        {White, Black, Rose, Mustard, Teal},  // striped
        {White, Rose, Navy, Mustard, Teal},   // dotted
        {White, Navy, Rose, Mustard, Teal},   // striped, a frill
        {White, Black, Cherry, Sky, Mustard}, // dotted, a frill
        {White, Cherry, Navy, Sky, Mustard},  // plain, a frill
        {White, Navy, Cherry, Mustard, Teal}, // dotted, a bow
        {White, Wine, Navy, Sky, Mustard},    // plain, a bow
        {White, Black, Rose, Sky, Mustard},   // striped, a bow
    };
}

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
        .look = {.shape = Shape::Legs, .palette = Palette::Cloth, .colourways = stockingColourways()},
    };
    return c;
}

}  // namespace wardrobe
