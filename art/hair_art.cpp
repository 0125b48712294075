// Art of the two-level hair form: the window and its style row, the design
// lists, the colour panels with buttons that show their design, the dialogs.
#include <algorithm>

#include "art/drawings.h"
#include "art/forms.h"
#include "art/kit.h"
#include "stage/character.h"
#include "stage/stage.h"

namespace art {

namespace L = stage::layout;
using eng::Placement;

namespace {

// The drawings of a hair part fit the box x 76..224, y -16..150 of the character.
constexpr double kDrawX = 76, kDrawY = -16, kDrawW = 148, kDrawH = 166;

std::string designClipClass(const wardrobe::TwoLevelHairCategory& cat, int s) {
    return stage::nestedPartClass(stage::partClass("kyara", cat.part), s, cat.designClip);
}

// The design clip of style s, drawn small inside a button look of w x h.
Placement iconOf(const wardrobe::TwoLevelHairCategory& cat, int s, double w, double h) {
    double k = std::min((w - 8) / kDrawW, (h - 8) / kDrawH);
    return {cat.iconClip, designClipClass(cat, s), (w - kDrawW * k) / 2 - kDrawX * k, (h - kDrawH * k) / 2 - kDrawY * k, k, k};
}

// A two-frame look holding the icon on both frames, so it stays across the press.
eng::ClipArt iconLook(double w, double h, std::uint32_t fill, const Placement& icon, const std::string& label) {
    Shapes ground{rect(0, 0, w, h, fill), text(4, 4, 30, 18, label, ink)};
    auto one = ground, two = ground;
    one.push_back(outline(0, 0, w, h, ink));
    two.push_back(outline(0, 0, w, h, accent));
    two.push_back(outline(3, 3, w - 6, h - 6, accent));
    return clip({frame(one, {icon}), frame(two, {icon})});
}

}  // namespace

void formArt(eng::Library& lib, const wardrobe::TwoLevelHairCategory& cat, const wardrobe::FormSpec& spec) {
    windowArt(lib, cat.window, cat.rowClass());
    // the style row: the shared tabs of the styles with designs, style buttons of the others
    rowArt(
        lib, cat.rowClass(),
        slots(cat.styleCount, [&cat](int s) { return RowSlot{s, cat.styleButtonClass(s), cat.lockedWhole(s)}; }),
        cat.windowBottm, 110, L::rowH,
        [](int s, double w, double h) { return buttonLook(w, h, std::to_string(s), 0xfffdf9ff); });
    const PreviewPlace place = previewPlace(cat.look);
    if (!cat.lockedStyles.empty()) {
        unlockDialogArt(lib, cat.wholeDialog(), cat.itemClass(cat.wholeDialog()),
                        {{"h1", stage::partClass("kyara", cat.part), place.x, place.y}});
    }
    for (const wardrobe::HairStyle& st : cat.designed) {
        const int s = st.style;
        std::string title = cat.label + " " + std::to_string(s);
        boxArt(lib, cat.listClass(s), title, cat.listRowClass(s));
        // the icon's first frame is design 1, so the design-1 button needs no set-up
        rowArt(
            lib, cat.listRowClass(s), slots(st.designs, [&](int d) { return RowSlot{d, cat.designButtonClass(s, d), false}; }),
            st.listBottm, 130, kSwatchH,
            [&](int d, double w, double h) { return iconLook(w, h, 0xfffdf9ff, iconOf(cat, s, w, h), std::to_string(d)); });
        for (int d = 2; d <= st.designs; ++d) {
            boxArt(lib, cat.panelClass(s, d), title + "-" + std::to_string(d), cat.panelRowClass(s, d));
            rowArt(
                lib, cat.panelRowClass(s, d),
                slots(st.colours.count,
                      [&](int c) { return RowSlot{c, cat.colourButtonClass(s, d, c), !st.colours.isFree(c)}; }),
                st.colours.bottm, 130, kSwatchH, [&](int c, double w, double h) {
                    return iconLook(w, h, paletteColour(spec.palette, c), iconOf(cat, s, w, h), "");
                });
        }
        const std::string item = cat.itemClass(cat.styleDialog(s));
        std::vector<Placement> previews;
        if (!st.itemStyleClip.empty()) {
            // the style's own drawing, fixed, under the design the dialog poses
            const std::string still = item + "." + st.itemStyleClip;
            lib.setArt(still, clip({frame(drawLevel(cat.look, Layer::Outer, s, 0, 0, false))}));
            previews.push_back({st.itemStyleClip, still, place.x, place.y});
        }
        previews.push_back({cat.previewClip, designClipClass(cat, s), place.x, place.y});
        unlockDialogArt(lib, cat.styleDialog(s), item, std::move(previews));
    }
}

}  // namespace art
