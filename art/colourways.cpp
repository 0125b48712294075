// The dyes' shades, and which colour each colour number of a design shows: one
// answer for the piece worn and for its swatch.
#include <algorithm>
#include <array>
#include <cstddef>

#include "art/drawings.h"

namespace art {

using wardrobe::Colourway;
using wardrobe::Dye;

namespace {

// Dyes whose shades lie close (a white and a cream) share a family; a panel
// shows one dye of a family unless its colourway names two.
enum Family : std::uint8_t { Whites, Pinks, Reds, Oranges, Yellows, Greens, Teals, Skies, Blues, Purples, Browns, Darks };

struct Shade {
    std::uint32_t argb;
    Family family;
};

// In the order of wardrobe::Dye. Soft rather than loud, so that any few of
// them worn together go; any two of other families lie 16 or more apart in
// CIEDE2000, what a panel of twelve needs to show twelve colours.
constexpr std::array<Shade, 21> kShades = {{
    {0xfff4f0ea, Whites},   // White
    {0xfff2e2c0, Whites},   // Cream
    {0xffee82a6, Pinks},    // Rose
    {0xfff4bac8, Pinks},    // Blush
    {0xffd03a4a, Reds},     // Cherry
    {0xff8c2a45, Reds},     // Wine
    {0xfff08a64, Oranges},  // Coral
    {0xffdca838, Yellows},  // Mustard
    {0xff4a9a5a, Greens},   // Green
    {0xff8a8a48, Greens},   // Olive
    {0xff2a9ca0, Teals},    // Teal
    {0xffa6dcc4, Teals},    // Mint
    {0xff8cc4ec, Skies},    // Sky
    {0xff4a6ec8, Blues},    // Blue
    {0xff263a74, Blues},    // Navy
    {0xff8c4c9c, Purples},  // Plum
    {0xffbaa4e0, Purples},  // Lilac
    {0xff7a4a30, Browns},   // Brown
    {0xffa8805c, Browns},   // Tan
    {0xff2e2c32, Darks},    // Black
    {0xff94969e, Darks},    // Grey
}};

const Shade& shadeOf(Dye d) { return kShades[static_cast<std::size_t>(d)]; }

// One dye of each family, in the order a design's further colours take them;
// also the cloth's own order, for a row that names no colourways.
const Colourway& familyDyes() {
    static const Colourway dyes = {Dye::Rose, Dye::White, Dye::Navy, Dye::Cherry, Dye::Mustard, Dye::Green,
                                   Dye::Sky,  Dye::Lilac, Dye::Teal, Dye::Coral,  Dye::Tan,     Dye::Black};
    return dyes;
}

bool names(const Colourway& way, Dye d) { return std::find(way.begin(), way.end(), d) != way.end(); }

bool namesFamily(const Colourway& way, Family f) {
    return std::any_of(way.begin(), way.end(), [f](Dye d) { return shadeOf(d).family == f; });
}

// Colour k (from 1) of a colourway: its own dyes, then the families it leaves
// out, then (past twelve) any dye it has not shown yet.
Dye nth(const Colourway& way, int k) {
    if (k <= static_cast<int>(way.size())) return way[static_cast<std::size_t>(std::max(k, 1) - 1)];
    int n = static_cast<int>(way.size());
    Colourway shown = way;
    for (Dye d : familyDyes()) {
        if (namesFamily(way, shadeOf(d).family)) continue;
        shown.push_back(d);
        if (++n == k) return d;
    }
    for (std::size_t i = 0; i < kShades.size(); ++i) {
        const Dye d = static_cast<Dye>(i);
        if (names(shown, d)) continue;
        shown.push_back(d);
        if (++n == k) return d;
    }
    return shown.back();
}

}  // namespace

std::uint32_t dyeColour(Dye d) { return shadeOf(d).argb; }

std::uint32_t choiceColour(const wardrobe::Look& look, int /*outer*/, int design, int colour) {
    if (look.palette != wardrobe::Palette::Cloth) return paletteColour(look.palette, colour);
    const std::vector<Colourway>& ways = look.colourways;
    const int k = std::max(colour, 1);
    if (ways.empty()) return dyeColour(nth(familyDyes(), k));
    // the first design (frame 2: frame 1 takes the piece off, or is no design) wears the first;
    // a design is the same piece in every kind, a sleeve or a stocking cut longer, and wears the same
    const std::size_t turn = static_cast<std::size_t>(std::max(0, design - 2));
    return dyeColour(nth(ways[turn % ways.size()], k));
}

}  // namespace art
