#include "wardrobe/eyes/eyes.h"

namespace wardrobe {

namespace {
OneLevelCategory build() {
    OneLevelCategory c;
    c.prefix = "me";
    c.label = "EYES";
    c.menuTab = 1;
    c.window = "meWin";
    c.windowBottm = -330;
    c.indexIsDesign = true;
    c.part = "meMc";
    c.dialog = "kaiMe";
    c.opener = "meAdd";
    c.apply.kind = Apply::Kind::DesignColour;
    c.apply.part = "meMc";
    c.worn = Worn::Kind::DesignColour;
    c.preview = {Preview::Kind::PartColour, "meMc", "", 0, false};
    // design: colours, free colours, panel bound
    for (int d = 1; d <= 9; ++d) c.designs.push_back({7, {1, 2}, -200});
    for (int d = 10; d <= 23; ++d) c.designs.push_back({7, {}, -200});
    c.designs.push_back({2, {}, 0});  // design 24: two colours, a row that fits
    return c;
}
}  // namespace

const OneLevelCategory& eyes() {
    static const OneLevelCategory c = build();
    return c;
}

}  // namespace wardrobe
