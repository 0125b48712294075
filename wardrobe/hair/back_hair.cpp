/*
 * Describes the back hair category as one constant table. The fixed settings and the class names
 * of the style lists are written out directly, and a loop then adds the class names of the colour
 * panels. The finished object is built on the first call and shared by every later caller.
 */
#include "wardrobe/hair/back_hair.h"

#include <string>

namespace wardrobe {

namespace {

// The classes the art library names: rows by design, then each colour button.
struct GivenPanel {
    // Serves as a key prefix: ".row" or ".bt" and a colour number is appended to it.
    std::string pattern;  // "hb14r2c"
    std::string row;
    std::string buttons[12];
    int colours;
};

TwoLevelHairCategory build() {
    // Designated initialisers must keep the order in which the fields are declared, so a new one
    // goes in at its declared place.
    TwoLevelHairCategory c{
        .prefix = "hb",
        .label = "BACK HAIR",
        .menuTab = 7,
        .window = "hbWin",
        .windowBottm = -1100,
        .styleCount = 29,
        .part = "hbMc",
        .designClip = "rbMc",
        .dialogStem = "kaiHb",
        .wholeOpener = "hbAdd",
        // style, designs, list bound, colour rows (1 and 2 free, the rest lockable)
        .designed = {{7, 10, -540, {12, {1, 2}, -820}}, {14, 7, -200, {5, {1, 2}, 0}}},
        .lockedStyles = {4, 6, 8, 10, 12, 16, 20, 22},
        // their tabs and window openers exist; their lists come with their own tables
        .laterStyles = {18, 24, 25, 26, 27, 28, 29},
        .stylePressZeroIsSlot1 = true,
        .look = {.shape = Shape::Hair, .palette = Palette::Ornaments},
        .givenClasses =
            {
                {"hbWin.row", "シンボル117_1032"},
                {"hbWin.bt1", "シンボル118_1033"},
                {"hbWin.bt2", "シンボル120_1035"},
                {"hb14.row", "シンボル12933_2863"},
                {"hb14.bt1", "シンボル12939_2864"},
                {"hb14.bt2", "シンボル12940_2866"},
                {"hb14.bt3", "シンボル12941_2867"},
                {"hb14.bt4", "シンボル12942_2868"},
                {"hb14.bt5", "シンボル12943_2869"},
                {"hb14.bt6", "シンボル12944_2870"},
                {"hb14.bt7", "シンボル12945_2871"},
                // the item clips: the whole-style one, and the design one in the style-14 dialog
                {"kaiHb.item", "シンボル13355_2173"},
                {"kaiHb14.item", "シンボル13382_7060"},
            },
    };
    // Style 14 has designs 2 to 7 here with five colours each, and style 7 only design 10 with
    // twelve, matching the colour counts in `designed`.
    const GivenPanel panels[] = {
        {"hb14r2c", "シンボル12947_6632",
         {"シンボル12948_6633", "シンボル12949_6634", "シンボル12950_6635", "シンボル12951_6636", "シンボル12952_6637"}, 5},
        {"hb14r3c", "シンボル12954_6639",
         {"シンボル12955_6640", "シンボル12956_6641", "シンボル12958_6642", "シンボル12959_6643", "シンボル12960_6644"}, 5},
        {"hb14r4c", "シンボル12962_6646",
         {"シンボル12963_6647", "シンボル12964_6648", "シンボル12965_6649", "シンボル12966_6650", "シンボル12967_6651"}, 5},
        {"hb14r5c", "シンボル12969_6653",
         {"シンボル12970_6654", "シンボル12971_6655", "シンボル12972_6656", "シンボル12973_6657", "シンボル12974_6658"}, 5},
        {"hb14r6c", "シンボル12976_6660",
         {"シンボル12977_6661", "シンボル12978_6662", "シンボル12979_6663", "シンボル12980_6664", "シンボル12981_6665"}, 5},
        {"hb14r7c", "シンボル12983_6667",
         {"シンボル12984_6668", "シンボル12985_6669", "シンボル12986_6670", "シンボル12987_6671", "シンボル12988_6672"}, 5},
        {"hb7r10c", "シンボル13365_7046",
         {"シンボル13366_7047", "シンボル13367_7048", "シンボル13368_7049", "シンボル13369_7050", "シンボル13370_7051",
          "シンボル13371_7052", "シンボル13372_7053", "シンボル13373_7054", "シンボル13374_7055", "シンボル13375_7056",
          "シンボル13376_7057", "シンボル13377_7058"},
         12},
    };
    for (const GivenPanel& p : panels) {
        c.givenClasses[p.pattern + ".row"] = p.row;
        // Colours count from 1 and the array from 0: for hb7r10c, k = 12 stores buttons[11] under
        // "hb7r10c.bt12". Stopping at `colours` keeps the unused empty strings of a five-colour
        // panel out of the map; a count above 12 would read past the array.
        for (int k = 1; k <= p.colours; ++k) c.givenClasses[p.pattern + ".bt" + std::to_string(k)] = p.buttons[k - 1];
    }
    return c;
}

}  // namespace

// The local static is initialised once, even with concurrent first calls, so the returned
// reference stays valid until the program's statics are destroyed.
const TwoLevelHairCategory& backHair() {
    static const TwoLevelHairCategory c = build();
    return c;
}

}  // namespace wardrobe
