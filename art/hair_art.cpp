// Art of the two-level hair form: the window and its style row, the design
// lists, the colour panels with buttons that show their design, the dialogs.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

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

// The style and the head as a button of style s shows them under its design
// clip, fitted into a tile's picture box: one clip class per style and tile
// size, which a list's and its panels' buttons all place. Made as the buttons'
// looks are, when first needed.
class IconPictures {
public:
    IconPictures(eng::Library& lib, const wardrobe::TwoLevelHairCategory& cat) : lib_(lib), cat_(cat) {}
    struct Icon {
        eng::Transform t;
        std::string still;  // the clip class of the style and head
    };
    const Icon& of(int s, const eng::Rect& pic) {
        auto key = std::make_tuple(s, std::lround(pic.w * 8), std::lround(pic.h * 8), std::lround(pic.y * 8));
        auto it = made_.find(key);
        if (it != made_.end()) return it->second;
        Icon icon;
        Shapes style = picture(cat_.look, s, 0, 0);
        const eng::Rect box = boundsOf(picture(cat_.look, s, 1, 0)).united(boundsOf(style));
        const double k = std::min(pic.w / box.w, pic.h / box.h);
        icon.t = {k, k, pic.x + (pic.w - box.w * k) / 2 - box.x * k, pic.y + (pic.h - box.h * k) / 2 - box.y * k};
        Shapes still = mapped(style, icon.t);
        for (eng::Shape& sh : still) sh.hit = false;
        // named by its size, so the name does not hang on the order the looks are made in
        icon.still = cat_.listClass(s) + ".still" + std::to_string(std::get<1>(key)) + "x" + std::to_string(std::get<2>(key)) +
                     "y" + std::to_string(std::get<3>(key));
        lib_.setArt(icon.still, clip({frame(std::move(still))}));
        return made_.emplace(key, std::move(icon)).first->second;
    }

private:
    eng::Library& lib_;
    const wardrobe::TwoLevelHairCategory& cat_;
    std::map<std::tuple<int, long, long, long>, Icon> made_;
};

// A button of a design list or colour panel: the style and the head drawn, the
// design clip over them (the button poses it), on both frames so it stays
// across a press.
eng::ClipArt iconLook(const wardrobe::TwoLevelHairCategory& cat, IconPictures& pictures, int s, double w, double h,
                      const std::string& label, std::uint32_t fill) {
    const IconPictures::Icon& icon = pictures.of(s, pictureBox(w, h, !label.empty()));
    Placement design{cat.iconClip, designClipClass(cat, s), icon.t.tx, icon.t.ty, icon.t.sx, icon.t.sy};
    return tileLook({}, w, h, label, {{"still", icon.still}, design}, fill);
}

}  // namespace

void formArt(eng::Library& lib, const wardrobe::TwoLevelHairCategory& cat, const wardrobe::FormSpec& spec) {
    auto pictures = std::make_shared<IconPictures>(lib, cat);
    windowArt(lib, cat.window, cat.rowClass());
    // the style row: the shared tabs of the styles with designs, style buttons of the others
    rowArt(
        lib, cat.rowClass(),
        slots(cat.styleCount, [&cat](int s) { return RowSlot{s, cat.styleButtonClass(s), cat.lockedWhole(s)}; }),
        cat.windowBottm, 110, L::rowH,
        [&cat](int s, double w, double h) { return tileLook(thumbnail(cat.look, s, 0, 0, pictureBox(w, h)), w, h, std::to_string(s)); },
        0, [&cat](int s, double w, double h) { return thumbnail(cat.look, s, 1, 0, pictureBox(w, h)); });
    if (!cat.lockedStyles.empty()) {
        unlockDialogArt(lib, cat.wholeDialog(), cat.itemClass(cat.wholeDialog()), [&cat] {
            const PreviewPlace place = previewPlace(cat.look);
            return DialogItem{{{"h1", stage::partClass("kyara", cat.part), place.x, place.y, place.scale, place.scale}},
                              place.backing, place.overlay};
        });
    }
    const wardrobe::Palette palette = spec.palette;
    for (const wardrobe::HairStyle& st : cat.designed) {
        const int s = st.style;
        std::string title = cat.label + " " + std::to_string(s);
        boxArt(lib, cat.listClass(s), title, cat.listRowClass(s));
        // the icon's first frame is design 1, so the design-1 button needs no set-up
        rowArt(
            lib, cat.listRowClass(s), slots(st.designs, [&](int d) { return RowSlot{d, cat.designButtonClass(s, d), false}; }),
            st.listBottm, 130, kSwatchH,
            [&cat, pictures, s](int d, double w, double h) { return iconLook(cat, *pictures, s, w, h, std::to_string(d), 0); });
        for (int d = 2; d <= st.designs; ++d) {
            boxArt(lib, cat.panelClass(s, d), title + ", design " + std::to_string(d), cat.panelRowClass(s, d));
            rowArt(
                lib, cat.panelRowClass(s, d),
                slots(st.colours.count,
                      [&](int c) { return RowSlot{c, cat.colourButtonClass(s, d, c), !st.colours.isFree(c)}; }),
                st.colours.bottm, 130, kSwatchH, [&cat, pictures, s, palette](int c, double w, double h) {
                    return iconLook(cat, *pictures, s, w, h, "", paletteColour(palette, c));
                });
        }
        const std::string item = cat.itemClass(cat.styleDialog(s));
        // the style's own drawing, fixed, under the design the dialog poses
        const std::string still = st.itemStyleClip.empty() ? std::string() : item + "." + st.itemStyleClip;
        if (!still.empty()) lib.setArt(still, [&cat, s] { return clip({frame(drawLevel(cat.look, Layer::Outer, s, 0, 0, false))}); });
        unlockDialogArt(lib, cat.styleDialog(s), item, [&cat, &st, s, still] {
            const PreviewPlace place = previewPlace(cat.look);
            std::vector<Placement> previews;
            if (!still.empty()) previews.push_back({st.itemStyleClip, still, place.x, place.y, place.scale, place.scale});
            previews.push_back({cat.previewClip, designClipClass(cat, s), place.x, place.y, place.scale, place.scale});
            return DialogItem{std::move(previews), place.backing, place.overlay};
        });
    }
}

}  // namespace art
