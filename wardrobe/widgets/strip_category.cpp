#include "wardrobe/widgets/strip_category.h"

#include "stage/character.h"
#include "wardrobe/widgets/row.h"
#include "wardrobe/widgets/window.h"

namespace wardrobe {

FormSpec specOf(const StripCategory& cat) {
    FormSpec spec = specHead(cat.window, "", cat.menuTab, cat.label, cat.swatches);
    auto dress = std::make_shared<const Dress>(cat.dress);
    // the design (or value) is at once the frame, the slot and the pending
    // btSet, a constant of each button's class: no button publishes nb or num
    const ButtonKind value{kNoFields};
    for (int d = 1; d <= cat.designs; ++d) {
        auto it = cat.locked.find(d);
        if (it == cat.locked.end()) {
            spec.choices.push_back(freeChoice(cat.buttonClass(d), dress, {0, d, 0}, d, value));
        } else {
            spec.choices.push_back(
                lockedChoice(cat.buttonClass(d), dress, {0, d, 0}, d, value, {it->second, cat.opener, true}, cat.dialog));
        }
    }
    if (!cat.dialog.empty()) {
        spec.dialogs.push_back({cat.dialog, cat.dialog + ".item", cat.opener, {cat.dress.part, cat.dress, 0}});
    }
    if (!cat.dress.part.empty()) {
        PartSpec part{cat.dress.part, cat.dress.holder, {}, cat.look};
        // a tint value shows no frame of its own: the part only carries the tint
        if (!cat.dress.writesTint) part.def.frames = cat.designs;
        part.def.tint = cat.dress.tint;
        spec.parts.push_back(part);
    }
    return spec;
}

void registerForm(eng::Library& lib, const StripCategory& cat, const FormSpec& spec) {
    lib.setBehaviour(cat.window, [bottm = cat.windowBottm] { return std::make_shared<StripOnlyWindow>(bottm); });
    Worn worn{std::make_shared<const Dress>(cat.dress), Level::Design, 0, 0, false};
    lib.setBehaviour(cat.rowClass(), [n = cat.designs, worn] { return std::make_shared<ButtonRow>(n, worn); });
    registerChoices(lib, spec);
    registerDialogs(lib, spec);
    // a tint value has no frame on the character: its dialog shows a clip of its own, one frame per value
    if (!cat.dialog.empty() && cat.dress.writesTint) {
        lib.setBehaviour(cat.dialog + "." + cat.dress.part, [] { return std::make_shared<stage::PartClip>(); });
    }
}

}  // namespace wardrobe
