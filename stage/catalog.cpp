// The tables through which categories plug into the stage.
#include "stage/catalog.h"

namespace stage {

Catalog baseCatalog() {
    Catalog c;
    // The z-order of the character's part clips, bottom to top. Their shapes
    // (frames, colour children, nested clips, tints) come from the categories
    // that dress them; a part no category dresses yet keeps one empty frame.
    // The back hair lies over what is worn on the back, so that nothing there
    // cuts a lock hanging beside the body. Over the legwear and under the skirts the hem, then the panniers; the
    // arms (udeMc) draw the hands again over all of them, and the tops lie over
    // the arms, so a top's or a jacket's sleeve covers the forearm it is worn on.
    const char* parts[] = {
        "item1uraMc", "seaku2Mc", "seaku1Mc", "hbMc",     "bodyMc",   "meMc",   "mayuMc",  "kutiMc",
        "kesyouMc",   "ashiMc",  "susoMc",   "panieMc",   "btmMc",    "btm2Mc", "udeMc",   "topsMc",
        "tops2Mc",    "colsetMc", "eriMc",   "capeMc",    "bribonMc", "fribonMc", "mimiakuMc", "mgMc",
        "makuMc",     "hakuMc",  "hfMc",     "item1Mc",   "item2Mc",
    };
    for (const char* p : parts) c.characterParts.push_back({p, PartDef{}});
    c.stageParts = {{"bgMc", PartDef{}}, {"staMc", PartDef{}}};
    return c;
}

}  // namespace stage
