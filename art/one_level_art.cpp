// Art of the one-level form: the window with its design row, the colour panels
// with their rows, the dialog.
#include "art/drawings.h"
#include "art/forms.h"
#include "art/kit.h"
#include "stage/stage.h"

namespace art {

namespace L = stage::layout;

void formArt(eng::Library& lib, const wardrobe::OneLevelCategory& cat, const wardrobe::FormSpec& spec) {
    (void)spec;
    windowArt(lib, cat.window, cat.windowRowClass());
    // the design row: the shared tabs of the designs with a panel, tiles of the others
    rowArt(
        lib, cat.windowRowClass(), slots(cat.designCount(), [&cat](int d) {
            if (cat.hasPanel(d)) return RowSlot{d, wardrobe::designTabClass(d), false};
            return RowSlot{d, cat.designButtonClass(d), !cat.wholeKey(d).empty()};
        }),
        cat.windowBottm, 110, L::rowH,
        [&cat](int d, double w, double h) { return tileLook(thumbnail(cat.look, d, 0, w, h), w, h, std::to_string(d)); });
    for (int d = 1; d <= cat.designCount(); ++d) {
        if (!cat.hasPanel(d)) continue;
        const wardrobe::Colours& cd = cat.design(d);
        boxArt(lib, cat.panelClass(d), cat.label + " " + std::to_string(d), cat.rowClass(d));
        rowArt(
            lib, cat.rowClass(d), slots(cd.count, [&](int c) { return RowSlot{c, cat.buttonClass(d, c), !cd.isFree(c)}; }),
            cd.bottm, 130, kSwatchH,
            [&cat](int c, double w, double h) { return swatchLook(w, h, paletteColour(cat.swatches, c)); });
    }
    // the unlock dialog: the preview is the character's own part clip
    PreviewPlace p = previewPlace(cat.look);
    unlockDialogArt(lib, cat.dialog, cat.cls(cat.dialog + ".item"),
                    {{cat.preview(), partClassOf(cat.dress), p.x, p.y, p.scale, p.scale}}, p.backing);
}

}  // namespace art
