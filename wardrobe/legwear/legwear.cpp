#include "wardrobe/legwear/legwear.h"

namespace wardrobe {

namespace {

constexpr std::int32_t kLong = -820;  // the bound of a row that scrolls

ThreeLevelCategory build() {
    ThreeLevelCategory c;
    c.label = "LEGS";
    c.menuTab = 9;
    c.window = "ashiWin";
    c.stem = "ashi";
    c.letter = "a";
    c.inner = "k";
    c.dialogStem = "kaiA";
    c.part = "ashiMc";
    c.nested = "kutuMc";
    const std::vector<int> free{1, 2};
    // design frame, colours, free colours, panel bound
    c.kinds = {
        {
            {2, 12, free, kLong}, {3, 12, free, kLong}, {4, 12, free, kLong}, {5, 12, free, kLong},
            {6, 12, free, kLong},
            {7, 5, free, kLong},  // five colours, yet its row scrolls like the twelve-colour rows
            {8, 5, free, 0},      {9, 5, free, 0},
        },
        {
            {2, 12, free, kLong}, {3, 12, free, kLong}, {4, 5, free, 0}, {5, 5, free, 0}, {6, 5, free, 0},
            {7, 5, free, 0},      {8, 5, free, 0},      {9, 5, free, 0}, {10, 5, free, 0},
        },
        {
            {2, 12, free, kLong}, {3, 12, free, kLong}, {4, 5, free, 0}, {5, 5, free, 0}, {6, 5, free, 0},
            {7, 5, free, 0},      {8, 5, free, 0},
        },
    };
    return c;
}

}  // namespace

const ThreeLevelCategory& legwear() {
    static const ThreeLevelCategory c = build();
    return c;
}

}  // namespace wardrobe
