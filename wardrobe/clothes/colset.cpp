#include "wardrobe/clothes/colset.h"

#include "wardrobe/widgets/given.h"

namespace wardrobe {

namespace {

// Corsets: deep colours laced with black, cream or white.
std::vector<Colourway> corsetColourways() {
    using enum Dye;
    return {
        {Navy, White, Cherry, Mustard, Mint},
        {Wine, Black, Cream, Mustard, Teal},
        {Black, Cream, Cherry, Sky, Mustard},
        {Rose, Black, White, Teal, Mustard},
        {Plum, Black, Cream, Teal, Mustard},
        {Brown, Cream, Cherry, Teal, Mustard},
    };
}

OneLevelCategory build() {
    OneLevelCategory c{
        .prefix = "colset",
        .label = "Corset",
        .menuTab = 13,
        .window = "colsetWin",
        .windowBottm = -110,
        // tab F opens colset<F-1>c; keys colset<F-1>c<c>
        .indexIsDesign = false,
        .dress = {.part = "colsetMc", .colours = {"cv"}},
        .dialog = "kaiColset1",
        .opener = "colset1Add",
        // design 1 is none worn: its button in the design row takes the corset off
        .designs = runs({{1, {0, {}, 0}}, {2, {12, {1, 2}, -820}}, {13, {5, {1, 2}, 0}}}),
        // over the top, around the waist; the region is where the corsets and what they wear reach (straps, sleeves, tails)
        .look = {.shape = Shape::Top, .palette = Palette::Cloth, .cut = Cut::Corset, .region = {54, 180, 192, 250},
                 .colourways = corsetColourways()},
    };
    // the art library's rows and buttons, by design frame, colours 1 to 5; design 2's
    // row and colours 1 and 3 to 12 and design 3's colours 6 to 12 keep the pattern's names
    giveDesignClasses(c, {
        {2, "", {"", "シンボル13412_2516"}},
        {3, "シンボル10770_4573",
         {"シンボル10771_4574", "シンボル10772_4575", "シンボル10774_4577", "シンボル10776_4579", "シンボル10778_4581"}},
        {4, "シンボル10781_4598",
         {"シンボル10782_4599", "シンボル10783_4600", "シンボル10785_4602", "シンボル10787_4604", "シンボル10789_4606"}},
        {5, "シンボル10792_4609",
         {"シンボル10793_4610", "シンボル10794_4611", "シンボル10796_4613", "シンボル10798_4615", "シンボル10800_4617"}},
        {6, "シンボル10803_4620",
         {"シンボル10804_4621", "シンボル10805_4622", "シンボル10807_4624", "シンボル10809_4626", "シンボル10811_4628"}},
        {7, "シンボル10814_4631",
         {"シンボル10815_4632", "シンボル10816_4633", "シンボル10818_4635", "シンボル10820_4637", "シンボル10822_4639"}},
        {8, "シンボル10825_4642",
         {"シンボル10826_4643", "シンボル10827_4644", "シンボル10829_4646", "シンボル10831_4648", "シンボル10833_4650"}},
        {9, "シンボル10836_4653",
         {"シンボル10837_4654", "シンボル10838_4655", "シンボル10840_4657", "シンボル10842_4659", "シンボル10844_4661"}},
        {10, "シンボル10847_4664",
         {"シンボル10848_4665", "シンボル10849_4666", "シンボル10851_4668", "シンボル10853_4670", "シンボル10855_4672"}},
        {11, "シンボル10858_4675",
         {"シンボル10859_4676", "シンボル10860_4677", "シンボル10862_4679", "シンボル10864_4681", "シンボル10866_4683"}},
        {12, "シンボル10869_4686",
         {"シンボル10870_4687", "シンボル10871_4688", "シンボル10873_4690", "シンボル10875_4692", "シンボル10877_4694"}},
        {13, "シンボル10880_4697",
         {"シンボル10881_4698", "シンボル10882_4699", "シンボル10884_4701", "シンボル10886_4703", "シンボル10888_4705"}},
        {14, "シンボル10891_4708",
         {"シンボル10892_4709", "シンボル10893_4710", "シンボル10895_4712", "シンボル10897_4714", "シンボル10899_4716"}},
        {15, "シンボル10902_4719",
         {"シンボル10903_4720", "シンボル10904_4721", "シンボル10906_4723", "シンボル10908_4725", "シンボル10910_4727"}},
        {16, "シンボル10913_4730",
         {"シンボル10914_4731", "シンボル10915_4732", "シンボル10917_4734", "シンボル10919_4736", "シンボル10921_4738"}},
    });
    return c;
}

}  // namespace

const OneLevelCategory& colset() {
    static const OneLevelCategory c = build();
    return c;
}

}  // namespace wardrobe
