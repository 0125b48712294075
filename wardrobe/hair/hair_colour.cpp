/*
 * Holds the hair colour category as one constant strip row, which writes a tint and names no part.
 */
#include "wardrobe/hair/hair_colour.h"

namespace wardrobe {

// Returns the same object on every call, so the pointer kept in the registry stays valid.
const StripCategory& hairColour() {
    static const StripCategory c{
        .label = "Hair colour",
        .menuTab = 5,
        .window = "hcWin",
        .windowBottm = -2450,
        .designs = 40,
        // hc = the value, then hcset(); all free, no dialog
        .dress = {.tint = Tint::Hair, .writesTint = true},
        .swatches = Palette::Hair,
        .givenClasses = {{"hcWin.row", "シンボル106_986"},
                         {"hcWin.bt1", "シンボル107_987"},
                         {"hcWin.bt2", "シンボル109_989"},
                         {"hcWin.bt3", "シンボル111_991"}},
    };
    return c;
}

}  // namespace wardrobe
