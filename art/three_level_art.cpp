// Art of the three-level form: the window with its kind strip, the design lists
// with their nav buttons, the colour panels with their rows, the dialogs.
#include <algorithm>
#include <cmath>

#include "art/drawings.h"
#include "art/forms.h"
#include "art/kit.h"
#include "stage/character.h"
#include "stage/stage.h"

namespace art {

namespace L = stage::layout;

namespace {
// the list and the panel share one band under the kind strip: the panel hides the list
constexpr double kBandY = kPanelY, kBandH = kPanelH, kListRowY = 122, kNavH = 100;
}  // namespace

void formArt(eng::Library& lib, const wardrobe::ThreeLevelCategory& cat, const wardrobe::FormSpec& spec) {
    (void)spec;
    const int kinds = cat.kindCount();
    // window: its placed art with `hitMc`, and the kind strip
    lib.setArt(cat.window + ".hitMc", clip({frame({rect(0, 0, 30, 8, 0xffe0d0ec, false)})}));
    lib.setArt(cat.window, clip({frame({rect(0, 0, L::stageW, kBandY + kBandH, 0xfff0e4f8)},
                                       {{"hitMc", cat.window + ".hitMc", L::stageW / 2 - 15, 2},
                                        {"swMc", cat.windowRowClass(), 0, L::rowY}})}));
    // the kind strip: each kind's tab wears its first design in its first colour
    rowArt(
        lib, cat.windowRowClass(), slots(kinds, [](int K) { return RowSlot{K, wardrobe::designTabClass(K), false}; }), 0, 110,
        L::rowH, [](int, double, double) { return eng::ClipArt{}; }, 0, [&cat](int K, double w, double h) {
            const auto& designs = cat.designs(K);
            return thumbnail(cat.look, K, designs.empty() ? 1 : designs.front().frame, 1, pictureBox(w, h));
        });
    for (int K = 1; K <= kinds; ++K) {
        const auto& designs = cat.designs(K);
        // design list: slot F holds the nav button of design frame F, side by side
        lib.setArt(cat.listClass(K), clip({frame({rect(0, kBandY, L::stageW, kBandH, 0xfff4ecfa)},
                                                 {{"swMc", cat.listRowClass(K), 0, kListRowY}})}));
        std::vector<RowSlot> navs;
        for (const wardrobe::KindDesign& d : designs) navs.push_back({d.frame, cat.navClass(K, d.frame), false});
        rowArt(lib, cat.listRowClass(K), navs, 0, 110, kNavH, [&cat, K](int F, double w, double h) {
            return tileLook(thumbnail(cat.look, K, F, 1, pictureBox(w, h)), w, h, std::to_string(F - 1));
        });
        for (const wardrobe::KindDesign& d : designs) {
            const int F = d.frame;
            boxArt(lib, cat.panelClass(K, F), cat.label + ": kind " + std::to_string(K) + ", design " + std::to_string(F - 1),
                   cat.rowClass(K, F));
            // the ground spans the scroll room too, so the whole bound can be dragged
            double ground = kClearW + std::fabs(static_cast<double>(d.colours.bottm));
            rowArt(
                lib, cat.rowClass(K, F),
                slots(d.colours.count, [&](int c) { return RowSlot{c, cat.buttonClass(K, F, c), !d.colours.isFree(c)}; }),
                d.colours.bottm, 130, kSwatchH,
                [&cat, K, F](int c, double w, double h) { return swatchLook(w, h, choiceColour(cat.look, K, F, c)); }, ground);
        }
        // the preview is the character's own part clip, or the nested clip of that kind alone
        unlockDialogArt(lib, cat.dialog(K), cat.itemClass(K), [&cat, K] {
            const PreviewPlace place = previewPlace(cat.look);
            eng::Placement preview{cat.dress.part, partClassOf(cat.dress), place.x, place.y, place.scale, place.scale};
            if (!cat.previewShowsKind) {
                preview.name = cat.dress.nested;
                preview.cls = stage::nestedPartClass(partClassOf(cat.dress), K, cat.dress.nested);
            }
            return DialogItem{{preview}, place.backing, place.overlay};
        });
    }
}

}  // namespace art
