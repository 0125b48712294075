#include "wardrobe/hair/hair_colour.h"

namespace wardrobe {

namespace {
StripCategory build() {
    StripCategory c;
    c.label = "HAIR COL";
    c.menuTab = 5;
    c.window = "hcWin";
    c.windowBottm = -2450;
    c.designs = 40;
    c.valueOnly = true;  // all free, no dialog
    c.apply.kind = Apply::Kind::HairColour;
    c.worn.kind = Worn::Kind::Value;
    c.worn.part = "hc";
    c.givenClasses = {
        {"hcWin.row", "シンボル106_986"},
        {"hcWin.bt1", "シンボル107_987"},
        {"hcWin.bt2", "シンボル109_989"},
        {"hcWin.bt3", "シンボル111_991"},
    };
    return c;
}
}  // namespace

const StripCategory& hairColour() {
    static const StripCategory c = build();
    return c;
}

}  // namespace wardrobe
