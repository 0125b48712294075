// Art of the two-level hair form: the window and its style row, the design
// lists, the colour panels with buttons that show their design, the dialogs.
#include <algorithm>

#include "art/drawings.h"
#include "art/forms.h"
#include "art/kit.h"
#include "art/pen.h"
#include "stage/character.h"
#include "stage/stage.h"

namespace art {

namespace L = stage::layout;
using eng::Placement;

namespace {

std::string designClipClass(const wardrobe::TwoLevelHairCategory& cat, int s) {
    return stage::nestedPartClass(stage::partClass("kyara", cat.part), s, cat.designClip);
}

// How a hair drawing (style, head, design clip) lands in a tile's picture box.
eng::Transform iconTransform(const wardrobe::TwoLevelHairCategory& cat, int s, const eng::Rect& pic) {
    const eng::Rect box = boundsOf(picture(cat.look, s, 1, 0));
    const double k = std::min(pic.w / box.w, pic.h / box.h);
    return {k, k, pic.x + (pic.w - box.w * k) / 2 - box.x * k, pic.y + (pic.h - box.h * k) / 2 - box.y * k};
}

// A button of a design list or colour panel: the style and the head drawn, the
// design clip over them (the button poses it), on both frames so it stays
// across a press.
eng::ClipArt iconLook(const wardrobe::TwoLevelHairCategory& cat, int s, double w, double h, const std::string& label,
                      std::uint32_t fill) {
    const eng::Rect pic = pictureBox(w, h, !label.empty());
    const eng::Transform t = iconTransform(cat, s, pic);
    Shapes still = mapped(picture(cat.look, s, 0, 0), t);
    for (eng::Shape& sh : still) sh.hit = false;
    Placement icon{cat.iconClip, designClipClass(cat, s), t.tx, t.ty, t.sx, t.sy};
    return tileLook(still, w, h, label, {icon}, fill);
}

}  // namespace

void formArt(eng::Library& lib, const wardrobe::TwoLevelHairCategory& cat, const wardrobe::FormSpec& spec) {
    windowArt(lib, cat.window, cat.rowClass());
    // the style row: the shared tabs of the styles with designs, style buttons of the others
    rowArt(
        lib, cat.rowClass(),
        slots(cat.styleCount, [&cat](int s) { return RowSlot{s, cat.styleButtonClass(s), cat.lockedWhole(s)}; }),
        cat.windowBottm, 110, L::rowH,
        [&cat](int s, double w, double h) { return tileLook(thumbnail(cat.look, s, 0, 0, pictureBox(w, h)), w, h, std::to_string(s)); },
        0, [&cat](int s, double w, double h) { return thumbnail(cat.look, s, 1, 0, pictureBox(w, h)); });
    const PreviewPlace place = previewPlace(cat.look);
    if (!cat.lockedStyles.empty()) {
        unlockDialogArt(lib, cat.wholeDialog(), cat.itemClass(cat.wholeDialog()),
                        {{"h1", stage::partClass("kyara", cat.part), place.x, place.y, place.scale, place.scale}}, place.backing,
                        place.overlay);
    }
    for (const wardrobe::HairStyle& st : cat.designed) {
        const int s = st.style;
        std::string title = cat.label + " " + std::to_string(s);
        boxArt(lib, cat.listClass(s), title, cat.listRowClass(s));
        // the icon's first frame is design 1, so the design-1 button needs no set-up
        rowArt(
            lib, cat.listRowClass(s), slots(st.designs, [&](int d) { return RowSlot{d, cat.designButtonClass(s, d), false}; }),
            st.listBottm, 130, kSwatchH,
            [&](int d, double w, double h) { return iconLook(cat, s, w, h, std::to_string(d), 0); });
        for (int d = 2; d <= st.designs; ++d) {
            boxArt(lib, cat.panelClass(s, d), title + ", design " + std::to_string(d), cat.panelRowClass(s, d));
            rowArt(
                lib, cat.panelRowClass(s, d),
                slots(st.colours.count,
                      [&](int c) { return RowSlot{c, cat.colourButtonClass(s, d, c), !st.colours.isFree(c)}; }),
                st.colours.bottm, 130, kSwatchH,
                [&](int c, double w, double h) { return iconLook(cat, s, w, h, "", paletteColour(spec.palette, c)); });
        }
        const std::string item = cat.itemClass(cat.styleDialog(s));
        std::vector<Placement> previews;
        if (!st.itemStyleClip.empty()) {
            // the style's own drawing, fixed, under the design the dialog poses
            const std::string still = item + "." + st.itemStyleClip;
            lib.setArt(still, clip({frame(drawLevel(cat.look, Layer::Outer, s, 0, 0, false))}));
            previews.push_back({st.itemStyleClip, still, place.x, place.y, place.scale, place.scale});
        }
        previews.push_back({cat.previewClip, designClipClass(cat, s), place.x, place.y, place.scale, place.scale});
        unlockDialogArt(lib, cat.styleDialog(s), item, std::move(previews), place.backing, place.overlay);
    }
}

}  // namespace art
