#include "stage/catalog.h"

namespace stage {

namespace {

PartDef plain(bool hair = false) {
    PartDef d;
    d.hair = hair;
    return d;
}

PartDef coloured(std::vector<std::string> children = {"cv"}) {
    PartDef d;
    d.colourChildren = std::move(children);
    return d;
}

// A kind clip (legwear, sleeves) carries its nested part on every frame.
PartDef kind(const std::string& nestedName) {
    PartDef d;
    d.skin = true;
    d.nestedName = nestedName;
    PartDef inner = coloured();
    inner.skin = true;
    d.nested[1] = inner;
    return d;
}

}  // namespace

Catalog baseCatalog() {
    Catalog c;
    // bottom to top
    PartDef hb = plain(true);
    hb.nestedName = "rbMc";
    PartDef hf = plain(true);
    hf.nestedName = "rfMc";
    PartDef body = plain();
    body.skin = true;
    c.characterParts = {
        {"item1uraMc", coloured()}, {"hbMc", hb},           {"seaku2Mc", coloured()},
        {"seaku1Mc", coloured()},   {"bodyMc", body},       {"meMc", coloured()},
        {"mayuMc", plain()},        {"kutiMc", coloured()}, {"kesyouMc", plain()},
        {"panieMc", coloured()},    {"ashiMc", kind("kutuMc")}, {"btmMc", coloured()},
        {"btm2Mc", coloured()},     {"susoMc", coloured()}, {"topsMc", coloured()},
        {"tops2Mc", coloured()},    {"udeMc", kind("sodeMc")},  {"colsetMc", coloured()},
        {"eriMc", coloured()},      {"capeMc", coloured()}, {"bribonMc", coloured({"cv1", "cv2"})},
        {"fribonMc", coloured({"cv1", "cv2"})}, {"mimiakuMc", coloured()}, {"mgMc", coloured()},
        {"makuMc", coloured()},     {"hakuMc", coloured()}, {"hfMc", hf},
        {"item1Mc", coloured()},    {"item2Mc", coloured()},
    };
    c.stageParts = {{"bgMc", plain()}, {"staMc", plain()}};

    c.openers = {
        {"meAdd", "kaiMe"},         {"hfAdd", "kaiHf"},         {"hf2Add", "kaiHf2"},
        {"hf21Add", "kaiHf21"},     {"hf22Add", "kaiHf22"},     {"hf23Add", "kaiHf23"},
        {"hf25Add", "kaiHf25"},     {"hbAdd", "kaiHb"},         {"hb7Add", "kaiHb7"},
        {"hb14Add", "kaiHb14"},     {"hb18Add", "kaiHb18"},     {"hb24Add", "kaiHb24"},
        {"hb25Add", "kaiHb25"},     {"hb26Add", "kaiHb26"},     {"hb27Add", "kaiHb27"},
        {"hb28Add", "kaiHb28"},     {"hb29Add", "kaiHb29"},     {"mayuAdd", "kaiMayu"},
        {"kutiAdd", "kaiKuti"},     {"bodyAdd", "kaiBody"},     {"ksyAdd", "kaiKsy"},
        {"bgAdd", "kaibg"},         {"staAdd", "kaista"},       {"a1k1Add", "kaiA1k1"},
        {"a2k1Add", "kaiA2k1"},     {"a3k1Add", "kaiA3k1"},     {"u1s1Add", "kaiU1s1"},
        {"u2s1Add", "kaiU2s1"},     {"u3s1Add", "kaiU3s1"},     {"tops1d1Add", "kaiTops1"},
        {"tops2d1Add", "kaiTops2"}, {"colset1Add", "kaiColset1"}, {"eri1Add", "kaiEri1"},
        {"capeAdd", "kaiCape"},     {"btm1d1Add", "kaiBtm1"},   {"btm2d1Add", "kaiBtm2"},
        {"suso1Add", "kaiSuso1"},   {"panie1Add", "kaiPanie1"}, {"fribon1Add", "kaiFribon1"},
        {"bribon1Add", "kaiBribon1"}, {"seaku1d1Add", "kaiSeaku1"}, {"seaku2d1Add", "kaiSeaku2"},
        {"mimiaku1Add", "kaiMimiaku1"}, {"mg1Add", "kaiMg1"},   {"maku1Add", "kaiMaku1"},
        {"haku1Add", "kaiHaku1"},   {"item1d1Add", "kaiItem1"}, {"item2d1Add", "kaiItem2"},
    };
    return c;
}

}  // namespace stage
