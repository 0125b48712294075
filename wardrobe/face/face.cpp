#include "wardrobe/face/face.h"

namespace wardrobe {

namespace {

// Strip categories whose buttons each show a design on a part clip.
Dress designOn(std::string part, Holder holder = Holder::Character) { return {.part = std::move(part), .holder = holder}; }

StripCategory buildEyebrows() {
    return {
        .label = "Brows",
        .menuTab = 2,
        .window = "mayuWin",
        .windowBottm = -330,
        .designs = 22,
        .dress = designOn("mayuMc"),
        // key number = design / 3
        .locked = {{3, "mayu1"}, {6, "mayu2"}, {9, "mayu3"}, {12, "mayu4"}, {15, "mayu5"}, {18, "mayu6"}, {21, "mayu7"}},
        .dialog = "kaiMayu",
        .opener = "mayuAdd",
        .look = {.shape = Shape::Brows},
    };
}

StripCategory buildSkin() {
    return {
        .label = "Skin",
        .menuTab = 8,
        .window = "bodyWin",
        .windowBottm = -110,
        .designs = 16,
        // body = the value, then bodyset(); the row reads body, 0 counting as slot 1
        .dress = {.part = "bodyMc", .tint = Tint::Skin, .writesTint = true},
        // key number = value / 3
        .locked = {{3, "body1"}, {6, "body2"}, {9, "body3"}, {12, "body4"}, {15, "body5"}},
        .dialog = "kaiBody",
        .opener = "bodyAdd",
        .look = {.shape = Shape::Figure, .palette = Palette::Skin},
        .swatches = Palette::Skin,
    };
}

StripCategory buildMakeup() {
    return {
        .label = "Make-up",
        .menuTab = 4,
        .window = "ksyWin",
        .windowBottm = -220,
        .designs = 18,
        .dress = designOn("kesyouMc"),
        // the design number itself, not divided
        .locked = {{3, "make3"}, {6, "make6"}, {9, "make9"}, {12, "make12"}, {15, "make15"}, {18, "make18"}},
        .dialog = "kaiKsy",
        .opener = "ksyAdd",
        .look = {.shape = Shape::Makeup},
    };
}

StripCategory buildBackground() {
    return {
        .label = "Scenery",
        .menuTab = 30,
        .window = "bgWin",
        .windowBottm = -1200,
        .designs = 48,
        .dress = designOn("bgMc", Holder::MainClip),
        // design / 3 up to 39; design - 27 from 41; 40 is free
        .locked = {{3, "bg1"},   {6, "bg2"},   {9, "bg3"},   {12, "bg4"},  {15, "bg5"},  {18, "bg6"},  {21, "bg7"},
                   {24, "bg8"},  {27, "bg9"},  {30, "bg10"}, {33, "bg11"}, {36, "bg12"}, {39, "bg13"}, {41, "bg14"},
                   {42, "bg15"}, {43, "bg16"}, {44, "bg17"}, {45, "bg18"}, {46, "bg19"}, {47, "bg20"}, {48, "bg21"}},
        .dialog = "kaibg",
        .opener = "bgAdd",
        .look = {.shape = Shape::Backdrop},
    };
}

StripCategory buildSta() {
    return {
        .label = "Stand",
        .menuTab = 31,
        .window = "staWin",
        .windowBottm = -220,  // 18 designs, laid out as the make-up row
        .designs = 18,
        .dress = designOn("staMc", Holder::MainClip),
        // key number = design / 3
        .locked = {{3, "sta1"}, {6, "sta2"}, {9, "sta3"}, {12, "sta4"}, {15, "sta5"}, {18, "sta6"}},
        .dialog = "kaista",
        .opener = "staAdd",
        .look = {.shape = Shape::Stand},
    };
}

OneLevelCategory buildMouth() {
    return {
        .prefix = "kuti",
        .label = "Mouth",
        .menuTab = 3,
        .window = "kutiWin",
        .windowBottm = -220,
        .indexIsDesign = true,
        // the plain designs have no `cv`: the preview skips the colour there
        .dress = {.part = "kutiMc", .colours = {"cv"}},
        .dialog = "kaiKuti",
        .opener = "kutiAdd",
        // designs 8 to 18 plain, chosen in the design row; design 19: colour 1 free, colour 2 locked
        .designs = runs({{7, {7, {1, 2}, -220}}, {11, {0, {}, 0}}, {1, {2, {1}, 0}}}),
        // the plain designs, each locked as a whole
        .wholeKeys = {{8, "kuti8"},   {9, "kuti9"},   {10, "kuti10"}, {11, "kuti11"}, {12, "kuti12"}, {13, "kuti13"},
                      {14, "kuti14"}, {15, "kuti15"}, {16, "kuti16"}, {17, "kuti17"}, {18, "kuti18"}},
        .look = {.shape = Shape::Mouth, .palette = Palette::Lips},
        // a free mouth colour holds its design in nb as well
        .freeColourFields = kDesignAndColour,
    };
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

