#include "wardrobe/clothes/capes.h"

#include "wardrobe/widgets/given.h"

namespace wardrobe {

namespace {

// Capes and cloaks, over everything: soft or deep colours lined in a pale one.
std::vector<Colourway> capeColourways() {
    using enum Dye;
    return {
        {Cream, Navy, Cherry, Sky, Green},
        {Cherry, Black, Cream, Sky, Mustard},
        {Rose, White, Navy, Mustard, Teal},
        {Navy, Wine, Cream, Mustard, Teal},
        {Tan, Cream, Teal, Cherry, Navy},
        {Green, Cream, Wine, Navy, Mustard},
        {Black, White, Cherry, Sky, Mustard},
        {Lilac, Cream, Navy, Cherry, Green},
    };
}

OneLevelCategory build() {
    OneLevelCategory c{
        .prefix = "cape",
        .label = "Cape",
        .menuTab = 15,
        .window = "capeWin",
        .windowBottm = -220,
        // tab F opens cape<F-1>c; keys cape<F-1>c<c>
        .indexIsDesign = false,
        .dress = {.part = "capeMc", .colours = {"cv"}},
        .dialog = "kaiCape",
        .opener = "capeAdd",
        // design 1 is none worn: its button in the design row takes the cape off;
        // only design 2 has twelve colours
        .designs = runs({{1, {0, {}, 0}}, {1, {12, {1, 2}, -820}}, {19, {5, {1, 2}, 0}}}),
        // the region is where the capes reach, from a hood over the head to a cloak's hem on the floor
        .look = {.shape = Shape::Cape, .palette = Palette::Cloth, .region = {20, -10, 260, 620},
                 .colourways = capeColourways()},
        // a free cape colour holds its design in nb as well
        .freeColourFields = kDesignAndColour,
    };
    // the art library's rows and buttons, by design frame, colours 1 to 5; the names
    // of frames 6 to 8 are out of sequence. Design 2's row and colours 1 to 3 and
    // 6 to 12, and colour 4 of frame 8 (`cape7c.bt4`, in the given row's slot 4),
    // keep the pattern's names
    giveDesignClasses(c, {
        {2, "", {"", "", "", "シンボル10024_2817", "シンボル10026_2819"}},
        {3, "シンボル10029_3880",
         {"シンボル10030_3881", "シンボル10032_3883", "シンボル10034_3885", "シンボル10036_3887", "シンボル10038_3889"}},
        {4, "シンボル10041_3892",
         {"シンボル10042_3893", "シンボル10044_3895", "シンボル10046_3897", "シンボル10048_3899", "シンボル10050_3901"}},
        {5, "シンボル10053_3904",
         {"シンボル10054_3905", "シンボル10056_3907", "シンボル10058_3909", "シンボル10060_3911", "シンボル10062_3913"}},
        {6, "シンボル10065_3916",
         {"シンボル10066_3925", "シンボル10068_3923", "シンボル10070_3919", "シンボル10072_3921", "シンボル10074_3917"}},
        {7, "シンボル10077_3928",
         {"シンボル10078_3937", "シンボル10080_3929", "シンボル10082_3931", "シンボル10084_3933", "シンボル10086_3935"}},
        {8, "シンボル10091_3940", {"シンボル10089_3941", "シンボル10092_3943", "シンボル10094_3945", "", "シンボル10098_3949"}},
        {9, "シンボル10101_3952",
         {"シンボル10102_3953", "シンボル10104_3955", "シンボル10106_3957", "シンボル10108_3959", "シンボル10110_3961"}},
        {10, "シンボル10113_3964",
         {"シンボル10114_3965", "シンボル10116_3967", "シンボル10118_3969", "シンボル10120_3971", "シンボル10122_3973"}},
        {11, "シンボル10125_3976",
         {"シンボル10126_3977", "シンボル10128_3979", "シンボル10130_3981", "シンボル10132_3983", "シンボル10134_3985"}},
        {12, "シンボル10137_3988",
         {"シンボル10138_3989", "シンボル10140_3991", "シンボル10142_3993", "シンボル10144_3995", "シンボル10146_3997"}},
        {13, "シンボル10149_4000",
         {"シンボル10150_4001", "シンボル10152_4003", "シンボル10154_4005", "シンボル10156_4007", "シンボル10158_4009"}},
        {14, "シンボル10161_4012",
         {"シンボル10162_4013", "シンボル10164_4015", "シンボル10166_4017", "シンボル10168_4019", "シンボル10170_4021"}},
        {15, "シンボル10173_4024",
         {"シンボル10174_4025", "シンボル10176_4027", "シンボル10178_4029", "シンボル10180_4031", "シンボル10182_4033"}},
        {16, "シンボル10185_4036",
         {"シンボル10186_4037", "シンボル10188_4039", "シンボル10190_4041", "シンボル10192_4043", "シンボル10194_4045"}},
        {17, "シンボル10197_4048",
         {"シンボル10198_4049", "シンボル10200_4051", "シンボル10202_4053", "シンボル10204_4055", "シンボル10206_4057"}},
        {18, "シンボル10209_4060",
         {"シンボル10210_4061", "シンボル10212_4063", "シンボル10214_4065", "シンボル10216_4067", "シンボル10218_4069"}},
        {19, "シンボル10221_4072",
         {"シンボル10222_4073", "シンボル10224_4075", "シンボル10226_4077", "シンボル10228_4079", "シンボル10230_4081"}},
        {20, "シンボル10233_4084",
         {"シンボル10234_4085", "シンボル10236_4087", "シンボル10238_4089", "シンボル10240_4091", "シンボル10242_4093"}},
        {21, "シンボル10245_4096",
         {"シンボル10246_4097", "シンボル10248_4099", "シンボル10250_4101", "シンボル10252_4103", "シンボル10254_4105"}},
    });
    return c;
}

}  // namespace

const OneLevelCategory& capes() {
    static const OneLevelCategory c = build();
    return c;
}

}  // namespace wardrobe
