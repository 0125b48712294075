#include "wardrobe/accessories/mg.h"

#include "wardrobe/widgets/given.h"

namespace wardrobe {

namespace {

// Charms, one colourway a design, each first in its own colour.
std::vector<Colourway> charmColourways() {
    using enum Dye;
    return {
        {Green, Mustard, Rose, Sky, Plum},  // a clover
        {Mustard, Grey, Rose},  // a key
        {Mustard, Sky, Rose},  // a bell
        {Cherry, Mustard, Plum},  // cherries
        {Mustard, Grey, Rose},  // a crown
        {White, Blush, Grey},  // a rabbit
        {Black, Rose},  // a note
        {Sky, White},  // a cloud
        {Green, Mustard},  // a leaf
        {Cherry, Tan, Rose, Sky, Plum},  // a mushroom
        {Black, Tan, White, Rose, Sky},  // a cat
        {Sky, Coral},  // a fish
        {Mustard, Sky},  // a lightning bolt
        {Cherry, Rose, Mustard},  // a strawberry
        {Rose, Mint, Mustard, Lilac},  // a sweet
        {Mustard, White, Lilac, Sky, Rose},  // the moon and a star
        {White, Mustard, Rose, Lilac, Sky},  // a daisy
        {Teal, Plum, Cherry, Mustard, Sky},  // a gem
    };
}

OneLevelCategory build() {
    OneLevelCategory c{
        .prefix = "mg",
        .label = "Charm",
        .menuTab = 25,
        .window = "mgWin",
        .windowBottm = -220,
        // tab F opens mg<F-1>c; keys mg<F-1>c<c>
        .indexIsDesign = false,
        .dress = {.part = "mgMc", .colours = {"cv"}},
        .dialog = "kaiMg1",
        .opener = "mg1Add",
        // design 1 is none worn, chosen in the design row; design 2 has twelve
        // colours, 1 and 2 free; from frame 3 on only colour 1 is free, however
        // few colours the design has
        .designs = runs({
            {1, {0, {}, 0}},
            {1, {12, {1, 2}, -820}},
            {5, {3, {1}, 0}},   // 3 to 7
            {4, {2, {1}, 0}},   // 8 to 11
            {2, {5, {1}, 0}},   // 12, 13
            {2, {2, {1}, 0}},   // 14, 15
            {1, {3, {1}, 0}},   // 16
            {1, {4, {1}, 0}},   // 17
            {2, {5, {1}, 0}},   // 18, 19
        }),
        // a small ornament on the far side of the head from the ear accessory
        .look = {.shape = Shape::Accessory, .palette = Palette::Cloth, .family = Family::Charms, .region = {200, 96, 40, 40},
                 .colourways = charmColourways()},
    };
    // the art library's rows and buttons by design frame, colour 1 first; design
    // 2's row and buttons keep the pattern's names
    giveDesignClasses(c, {
        {3, "シンボル12418_6185", {"シンボル12419_6186", "シンボル12420_6187", "シンボル12422_6189"}},
        {4, "シンボル12425_6192", {"シンボル12426_6193", "シンボル12427_6194", "シンボル12429_6196"}},
        {5, "シンボル12432_6199", {"シンボル12433_6200", "シンボル12434_6201", "シンボル12436_6203"}},
        {6, "シンボル12439_6206", {"シンボル12440_6207", "シンボル12441_6208", "シンボル12443_6210"}},
        {7, "シンボル12465_6213", {"シンボル12466_6214", "シンボル12467_6215", "シンボル12469_6217"}},
        {8, "シンボル12472_6220", {"シンボル12473_6221", "シンボル12474_6222"}},
        {9, "シンボル12477_6225", {"シンボル12478_6226", "シンボル12479_6227"}},
        {10, "シンボル12482_6230", {"シンボル12483_6231", "シンボル12484_6232"}},
        {11, "シンボル12487_6235", {"シンボル12488_6236", "シンボル12489_6237"}},
        {12, "シンボル12492_6240",
         {"シンボル12493_6241", "シンボル12494_6242", "シンボル12496_6244", "シンボル12498_6246", "シンボル12500_6248"}},
        // the library numbers this free button after its neighbour in slot 2
        {13, "シンボル12503_6251",
         {"シンボル12505_6252", "シンボル12504_6253", "シンボル12507_6255", "シンボル12509_6257", "シンボル12511_6259"}},
        {14, "シンボル12514_6262", {"シンボル12515_6263", "シンボル12516_6264"}},
        {15, "シンボル12519_6267", {"シンボル12520_6268", "シンボル12521_6269"}},
        {16, "シンボル12524_6272", {"シンボル12525_6273", "シンボル12526_6274", "シンボル12528_6276"}},
        {17, "シンボル12531_6279", {"シンボル12532_6280", "シンボル12533_6281", "シンボル12535_6283", "シンボル12537_6285"}},
        {18, "シンボル12540_6288",
         {"シンボル12541_6289", "シンボル12542_6290", "シンボル12544_6292", "シンボル12546_6294", "シンボル12548_6296"}},
        {19, "シンボル12551_6299",
         {"シンボル12552_6300", "シンボル12553_6301", "シンボル12555_6303", "シンボル12557_6305", "シンボル12559_6307"}},
    });
    return c;
}

}  // namespace

const OneLevelCategory& mg() {
    static const OneLevelCategory c = build();
    return c;
}

}  // namespace wardrobe
