// Art of the strip-only form: the window, its row of tiles, the dialog.
#include "art/drawings.h"
#include "art/forms.h"
#include "art/kit.h"
#include "stage/stage.h"

namespace art {

namespace L = stage::layout;

void formArt(eng::Library& lib, const wardrobe::StripCategory& cat, const wardrobe::FormSpec& spec) {
    (void)spec;
    windowArt(lib, cat.window, cat.rowClass());
    // a tint value shows its colour; a design its drawing
    const bool value = cat.dress.writesTint;
    rowArt(
        lib, cat.rowClass(), slots(cat.designs, [&cat](int k) { return RowSlot{k, cat.buttonClass(k), cat.isLocked(k)}; }),
        cat.windowBottm, 110, L::rowH, [&cat, value](int k, double w, double h) {
            if (value) return swatchLook(w, h, paletteColour(cat.swatches, k));
            return tileLook(thumbnail(cat.look, 0, k, 0, pictureBox(w, h)), w, h, std::to_string(k));
        });
    if (cat.dialog.empty()) return;
    if (value) {
        // the preview of a tint value: one frame per value, the head and shoulders in that colour
        std::string cls = cat.dialog + "." + cat.dress.part;
        lib.setArt(cls, [&cat] {
            std::vector<eng::FrameArt> frames;
            for (int k = 1; k <= cat.designs; ++k) frames.push_back(frame(tintPreview(cat.swatches, k)));
            return clip(frames);
        });
        unlockDialogArt(lib, cat.dialog, cat.dialog + ".item", [&cat, cls] { return DialogItem{{{cat.dress.part, cls}}, {}, {}}; });
        return;
    }
    unlockDialogArt(lib, cat.dialog, cat.dialog + ".item", [&cat] {
        PreviewPlace p = previewPlace(cat.look);
        return DialogItem{{{cat.dress.part, partClassOf(cat.dress), p.x, p.y, p.scale, p.scale}}, p.backing, p.overlay};
    });
}

}  // namespace art
