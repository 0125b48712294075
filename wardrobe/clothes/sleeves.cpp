#include "wardrobe/clothes/sleeves.h"

#include <string>

namespace wardrobe {

namespace {

constexpr std::int32_t kLong = -820;  // the bound of a twelve-colour row
const std::vector<int> kFree{1, 2};

KindDesign twelve(int frame) { return {frame, {12, kFree, kLong}}; }
KindDesign five(int frame) { return {frame, {5, kFree, 0}}; }

// The classes the art library names: a colour row and its buttons of colours 1 to 5.
struct GivenRow {
    int kind;
    int frame;
    const char* row;
    const char* buttons[5];
};

const GivenRow kGivenRows[] = {
    {1, 3, "シンボル10930_4741",
     {"シンボル10931_4742", "シンボル10932_4743", "シンボル10934_4745", "シンボル10936_4747", "シンボル10938_4749"}},
    {1, 4, "シンボル10941_4766",
     {"シンボル10942_4767", "シンボル10944_4768", "シンボル10945_4770", "シンボル10947_4772", "シンボル10949_4774"}},
    {1, 5, "シンボル10952_4777",
     {"シンボル10954_4778", "シンボル10955_4779", "シンボル10957_4781", "シンボル10958_4783", "シンボル10961_4785"}},
    {1, 6, "シンボル10964_4788",
     {"シンボル10965_4789", "シンボル10966_4790", "シンボル10968_4792", "シンボル10970_4794", "シンボル10972_4796"}},
    {2, 3, "シンボル10975_4799",
     {"シンボル10976_4800", "シンボル10977_4801", "シンボル10979_4803", "シンボル10981_4805", "シンボル10983_4807"}},
    {2, 4, "シンボル10986_4824",
     {"シンボル10987_4825", "シンボル10988_4826", "シンボル10990_4828", "シンボル10992_4830", "シンボル10994_4832"}},
    {2, 5, "シンボル10997_4835",
     {"シンボル10998_4836", "シンボル10999_4837", "シンボル11001_4839", "シンボル11003_4841", "シンボル11005_4843"}},
    {2, 6, "シンボル11008_4846",
     {"シンボル11009_4847", "シンボル11010_4848", "シンボル11012_4850", "シンボル11014_4852", "シンボル11016_4854"}},
    {3, 3, "シンボル11019_4857",
     {"シンボル11020_4858", "シンボル11021_4859", "シンボル11023_4861", "シンボル11025_4863", "シンボル11027_4865"}},
    {3, 4, "シンボル11030_4882",
     {"シンボル11031_4883", "シンボル11032_4884", "シンボル11034_4886", "シンボル11036_4888", "シンボル11038_4890"}},
    {3, 5, "シンボル11041_4893",
     {"シンボル11042_4894", "シンボル11043_4895", "シンボル11045_4897", "シンボル11047_4899", "シンボル11049_4901"}},
    {3, 6, "シンボル11052_4904",
     {"シンボル11053_4905", "シンボル11054_4906", "シンボル11056_4908", "シンボル11058_4910", "シンボル11060_4912"}},
};

// Sleeves, one colourway a cut, as the tops are: white in every free pair.
std::vector<Colourway> sleeveColourways() {
    using enum Dye;
    return {
        {Rose, White, Navy, Mustard, Teal},
        {Sky, White, Navy, Rose, Mustard},
        {Navy, White, Cherry, Sky, Mustard},
        {Lilac, White, Navy, Teal, Mustard},
        {Mint, White, Plum, Coral, Navy},
    };
}

ThreeLevelCategory build() {
    ThreeLevelCategory c{
        .label = "Sleeves",
        .menuTab = 10,
        .window = "udeWin",
        .stem = "ude",
        .letter = "u",
        .inner = "s",
        .dialogStem = "kaiU",
        // the arm kind on udeMc, the sleeve on its sodeMc, the colour on cv; then bodyset()
        .dress = {.part = "udeMc", .nested = "sodeMc", .colours = {"cv"}, .tint = Tint::Skin},
        // sleeve frames 2 to 6 of every arm kind; frames 2 and 3 take twelve colours
        .kinds =
            {
                {twelve(2), twelve(3), five(4), five(5), five(6)},
                {twelve(2), twelve(3), five(4), five(5), five(6)},
                {twelve(2), twelve(3), five(4), five(5), five(6)},
            },
        .look = {.shape = Shape::Sleeves, .palette = Palette::Cloth, .colourways = sleeveColourways()},
        // the preview holds the sleeve clip alone: the dialog poses no arm kind
        .previewShowsKind = false,
        .writerStem = "d",
        // a free sleeve button fixes arm kind, design and colour in its class: no nb, no num
        .freeColourFields = kNoFields,
    };
    for (const GivenRow& g : kGivenRows) {
        const std::string panel = c.panelPattern(g.kind, g.frame);
        c.givenClasses[panel + ".row"] = g.row;
        for (int k = 1; k <= 5; ++k) c.givenClasses[panel + ".bt" + std::to_string(k)] = g.buttons[k - 1];
    }
    // the nav buttons of sleeve frames 4 to 6 in the list of arm kind 1
    c.givenClasses[c.listPattern(1) + ".bt4"] = "シンボル10923_2033";
    c.givenClasses[c.listPattern(1) + ".bt5"] = "シンボル10925_2035";
    c.givenClasses[c.listPattern(1) + ".bt6"] = "シンボル10927_2037";
    return c;
}

}  // namespace

const ThreeLevelCategory& sleeves() {
    static const ThreeLevelCategory c = build();
    return c;
}

}  // namespace wardrobe
