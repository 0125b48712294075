// Art of the one-level form: the window with its design row, the colour panels
// with their rows, the dialog.
#include <algorithm>

#include "art/drawings.h"
#include "art/forms.h"
#include "art/kit.h"
#include "stage/character.h"
#include "stage/stage.h"

namespace art {

namespace L = stage::layout;

namespace {

// A colour button's look holding the part's colour children of design d, the
// part's drawing fitted into the tile.
eng::ClipArt colourIconLook(const wardrobe::OneLevelCategory& cat, int d, double w, double h) {
    const eng::Rect box = boundsOf(drawLevel(cat.look, Layer::Colour, 0, d, 1, true));
    const eng::Rect pic = pictureBox(w, h, false);
    const double k = std::min(pic.w / box.w, pic.h / box.h);
    const double x = pic.x + (pic.w - box.w * k) / 2 - box.x * k, y = pic.y + (pic.h - box.h * k) / 2 - box.y * k;
    const std::string cls = stage::colourClass(partClassOf(cat.dress), d);
    std::vector<eng::Placement> kids;
    for (const std::string& cv : cat.dress.colours) kids.push_back({cv, cls, x, y, k, k});
    return tileLook({}, w, h, "", kids);
}

}  // namespace

void formArt(eng::Library& lib, const wardrobe::OneLevelCategory& cat, const wardrobe::FormSpec& spec) {
    (void)spec;
    windowArt(lib, cat.window, cat.windowRowClass());
    // the design row: the shared tabs of the designs with a panel (wearing the
    // design in its first colour), tiles of the others
    rowArt(
        lib, cat.windowRowClass(), slots(cat.designCount(), [&cat](int d) {
            if (cat.hasPanel(d)) return RowSlot{d, wardrobe::designTabClass(d), false};
            return RowSlot{d, cat.designButtonClass(d), !cat.wholeKey(d).empty()};
        }),
        cat.windowBottm, 110, L::rowH,
        [&cat](int d, double w, double h) { return tileLook(thumbnail(cat.look, 0, d, 0, pictureBox(w, h)), w, h, std::to_string(d)); },
        0, [&cat](int d, double w, double h) { return thumbnail(cat.look, 0, d, 1, pictureBox(w, h)); });
    for (int d = 1; d <= cat.designCount(); ++d) {
        if (!cat.hasPanel(d)) continue;
        const wardrobe::Colours& cd = cat.design(d);
        boxArt(lib, cat.panelClass(d), cat.label + " " + std::to_string(d), cat.rowClass(d));
        rowArt(
            lib, cat.rowClass(d), slots(cd.count, [&](int c) { return RowSlot{c, cat.buttonClass(d, c), !cd.isFree(c)}; }),
            cd.bottm, 130, kSwatchH,
            [&cat, d](int c, double w, double h) {
                if (cat.colourIcons) return colourIconLook(cat, d, w, h);
                return swatchLook(w, h, choiceColour(cat.look, 0, d, c));
            });
    }
    // the unlock dialog: the preview is the character's own part clip
    unlockDialogArt(lib, cat.dialog, cat.cls(cat.dialog + ".item"), [&cat] {
        PreviewPlace p = previewPlace(cat.look);
        return DialogItem{{{cat.preview(), partClassOf(cat.dress), p.x, p.y, p.scale, p.scale}}, p.backing, p.overlay};
    });
}

}  // namespace art
