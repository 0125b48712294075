#include "wardrobe/face/face.h"

namespace wardrobe {

namespace {

StripCategory designs(std::string part, bool onStage) {
    StripCategory c;
    c.apply.kind = Apply::Kind::Design;
    c.apply.part = part;
    c.apply.onStage = onStage;
    c.worn.kind = Worn::Kind::Design;
    c.worn.part = part;
    c.preview = {Preview::Kind::Whole, part, "", 0, false};
    c.framesPart = std::move(part);
    return c;
}

StripCategory buildEyebrows() {
    StripCategory c = designs("mayuMc", false);
    c.label = "BROWS";
    c.menuTab = 2;
    c.window = "mayuWin";
    c.windowBottm = -330;
    c.designs = 22;
    c.dialog = "kaiMayu";
    c.opener = "mayuAdd";
    // key number = design / 3
    c.locked = {{3, "mayu1"},  {6, "mayu2"},  {9, "mayu3"},  {12, "mayu4"},
                {15, "mayu5"}, {18, "mayu6"}, {21, "mayu7"}};
    return c;
}

StripCategory buildSkin() {
    StripCategory c;
    c.label = "SKIN";
    c.menuTab = 8;
    c.window = "bodyWin";
    c.windowBottm = -110;
    c.designs = 16;
    c.dialog = "kaiBody";
    c.opener = "bodyAdd";
    c.apply.kind = Apply::Kind::Skin;  // body = value, then bodyset()
    c.worn.kind = Worn::Kind::Value;   // the row reads body; 0 counts as slot 1
    c.worn.part = "body";
    c.preview = {Preview::Kind::Whole, "bodyMc", "", 0, false};
    // key number = value / 3
    c.locked = {{3, "body1"}, {6, "body2"}, {9, "body3"}, {12, "body4"}, {15, "body5"}};
    return c;
}

StripCategory buildMakeup() {
    StripCategory c = designs("kesyouMc", false);
    c.label = "MAKEUP";
    c.menuTab = 4;
    c.window = "ksyWin";
    c.windowBottm = -220;
    c.designs = 18;
    c.dialog = "kaiKsy";
    c.opener = "ksyAdd";
    // the design number itself, not divided
    c.locked = {{3, "make3"},   {6, "make6"},   {9, "make9"},
                {12, "make12"}, {15, "make15"}, {18, "make18"}};
    return c;
}

StripCategory buildBackground() {
    StripCategory c = designs("bgMc", true);
    c.label = "SCENE";
    c.menuTab = 30;
    c.window = "bgWin";
    c.windowBottm = -1200;
    c.designs = 48;
    c.dialog = "kaibg";
    c.opener = "bgAdd";
    // design / 3 up to 39; design - 27 from 41; 40 is free
    c.locked = {{3, "bg1"},   {6, "bg2"},   {9, "bg3"},   {12, "bg4"},  {15, "bg5"},  {18, "bg6"},  {21, "bg7"},
                {24, "bg8"},  {27, "bg9"},  {30, "bg10"}, {33, "bg11"}, {36, "bg12"}, {39, "bg13"},
                {41, "bg14"}, {42, "bg15"}, {43, "bg16"}, {44, "bg17"}, {45, "bg18"}, {46, "bg19"}, {47, "bg20"},
                {48, "bg21"}};
    return c;
}

StripCategory buildSta() {
    StripCategory c = designs("staMc", true);
    c.label = "STA";
    c.menuTab = 31;
    c.window = "staWin";
    c.windowBottm = -220;  // 18 designs, laid out as the make-up row
    c.designs = 18;
    c.dialog = "kaista";
    c.opener = "staAdd";
    // key number = design / 3
    c.locked = {{3, "sta1"}, {6, "sta2"}, {9, "sta3"}, {12, "sta4"}, {15, "sta5"}, {18, "sta6"}};
    return c;
}

OneLevelCategory buildMouth() {
    OneLevelCategory c;
    c.prefix = "kuti";
    c.label = "MOUTH";
    c.menuTab = 3;
    c.window = "kutiWin";
    c.windowBottm = -220;
    c.indexIsDesign = true;
    c.part = "kutiMc";
    c.dialog = "kaiKuti";
    c.opener = "kutiAdd";
    c.apply.kind = Apply::Kind::DesignColour;
    c.apply.part = "kutiMc";
    c.worn = Worn::Kind::DesignColour;
    // the plain designs have no `cv`: the preview skips the colour there
    c.preview = {Preview::Kind::PartColour, "kutiMc", "", 0, false};
    // design: colours, free colours, panel bound
    for (int d = 1; d <= 7; ++d) c.designs.push_back({7, {1, 2}, -220});
    for (int d = 8; d <= 18; ++d) c.designs.push_back({0, {}, 0});  // plain: chosen in the design row
    c.designs.push_back({2, {1}, 0});                               // design 19: colour 1 free, colour 2 locked
    // the plain designs, each locked as a whole
    c.wholeKeys = {{8, "kuti8"},   {9, "kuti9"},   {10, "kuti10"}, {11, "kuti11"},
                   {12, "kuti12"}, {13, "kuti13"}, {14, "kuti14"}, {15, "kuti15"},
                   {16, "kuti16"}, {17, "kuti17"}, {18, "kuti18"}};
    return c;
}

}  // namespace

const StripCategory& eyebrows() {
    static const StripCategory c = buildEyebrows();
    return c;
}
const StripCategory& skin() {
    static const StripCategory c = buildSkin();
    return c;
}
const StripCategory& makeup() {
    static const StripCategory c = buildMakeup();
    return c;
}
const StripCategory& background() {
    static const StripCategory c = buildBackground();
    return c;
}
const StripCategory& sta() {
    static const StripCategory c = buildSta();
    return c;
}
const OneLevelCategory& mouth() {
    static const OneLevelCategory c = buildMouth();
    return c;
}

}  // namespace wardrobe

namespace wardrobe {

void addFaceToCatalog(stage::Catalog& catalog) {
    // in the order of their menu tabs
    addToCatalog(catalog, eyebrows());
    addToCatalog(catalog, mouth());
    addToCatalog(catalog, makeup());
    addToCatalog(catalog, skin());
    addToCatalog(catalog, background());
    addToCatalog(catalog, sta());
}

void registerFace(eng::Library& lib) {
    registerOneLevel(lib, mouth());
    for (const StripCategory* s : {&eyebrows(), &skin(), &makeup(), &background(), &sta()}) registerStripOnly(lib, *s);
}

}  // namespace wardrobe
