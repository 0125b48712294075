#include "wardrobe/widgets/strip_category.h"

#include "wardrobe/widgets/category.h"
#include "wardrobe/widgets/window.h"

namespace wardrobe {

std::string givenName(const std::map<std::string, std::string>& names, const std::string& patternName) {
    auto it = names.find(patternName);
    return it == names.end() ? patternName : it->second;
}

std::string StripCategory::cls(const std::string& patternName) const { return givenName(givenClasses, patternName); }

DialogCases StripCategory::cases() const {
    DialogCases out;
    out.whole = locked;
    return out;
}

void registerStripOnly(eng::Library& lib, const StripCategory& cat) {
    lib.setBehaviour(cat.window, [bottm = cat.windowBottm] { return std::make_shared<StripOnlyWindow>(bottm); });
    lib.setBehaviour(cat.rowClass(), [n = cat.designs, worn = cat.worn] { return std::make_shared<ButtonRow>(n, worn); });
    for (int d = 1; d <= cat.designs; ++d) {
        // the design is at once the frame, the slot and the pending btSet
        auto it = cat.locked.find(d);
        if (it == cat.locked.end()) {
            int nb = cat.valueOnly ? 0 : d;
            lib.setBehaviour(cat.buttonClass(d),
                             [apply = cat.apply, nb, d] { return std::make_shared<FreeButton>(apply, nb, d); });
        } else {
            Unlock u{it->second, cat.opener, true};
            lib.setBehaviour(cat.buttonClass(d),
                             [apply = cat.apply, d, u] { return std::make_shared<LockableButton>(apply, d, d, u); });
        }
    }
    if (!cat.dialog.empty()) registerDialog(lib, cat.dialog, cat.preview, cat.cases());
}

void addToCatalog(stage::Catalog& catalog, const StripCategory& cat) {
    if (!cat.framesPart.empty()) {
        stage::PartDef* p = cat.apply.onStage ? catalog.stagePart(cat.framesPart) : catalog.characterPart(cat.framesPart);
        if (p) p->frames = cat.designs;
    }
    catalog.windows.push_back({cat.menuTab, cat.window, cat.label});
    for (const auto& [d, key] : cat.locked) catalog.keys.push_back({key, cat.dialog});
}

}  // namespace wardrobe
