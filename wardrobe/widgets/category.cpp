#include "wardrobe/widgets/category.h"

#include <algorithm>

#include "wardrobe/widgets/window.h"

namespace wardrobe {

bool ColourDesign::isFree(int c) const { return std::find(free.begin(), free.end(), c) != free.end(); }

DialogCases OneLevelCategory::cases() const {
    DialogCases out;
    for (int d = 1; d <= designCount(); ++d) {
        if (design(d).colours == 0 && !wholeKey(d).empty()) out.whole[d] = wholeKey(d);
        for (int c = 1; c <= design(d).colours; ++c) {
            if (!design(d).isFree(c)) out.colours[d][c] = key(d, c);
        }
    }
    return out;
}

void registerDialog(eng::Library& lib, const std::string& dialog, const Preview& preview, DialogCases cases) {
    auto shared = std::make_shared<const DialogCases>(std::move(cases));
    lib.setBehaviour(dialog, [preview, shared] {
        // the factory keeps the cases alive for every dialog it makes
        struct Owned : UnlockDialog {
            Owned(const Preview& p, std::shared_ptr<const DialogCases> c) : UnlockDialog(p, c.get()), keep(std::move(c)) {}
            std::shared_ptr<const DialogCases> keep;
        };
        return std::make_shared<Owned>(preview, shared);
    });
    lib.setBehaviour(dialog + ".item", [] { return std::make_shared<DialogItem>(); });
}

void registerOneLevel(eng::Library& lib, const OneLevelCategory& cat) {
    std::map<int, std::string> panels;
    for (int d = 1; d <= cat.designCount(); ++d) {
        if (cat.design(d).hasPanel()) panels[d] = cat.panelClass(d);
    }
    lib.setBehaviour(cat.window, [bottm = cat.windowBottm, panels] {
        return std::make_shared<OneLevelWindow>(bottm, panels);
    });
    Worn designWorn;
    designWorn.kind = Worn::Kind::Design;
    designWorn.part = cat.part;
    lib.setBehaviour(cat.windowRowClass(),
                     [n = cat.designCount(), designWorn] { return std::make_shared<ButtonRow>(n, designWorn); });
    for (int d = 1; d <= cat.designCount(); ++d) {
        const ColourDesign& cd = cat.design(d);
        if (!cd.hasPanel()) {
            // chosen in the window's row itself: the part shows the design
            Apply design{Apply::Kind::Design, cat.part, "", "", 0, cat.apply.onStage};
            if (cat.wholeKey(d).empty()) {
                lib.setBehaviour(cat.designButtonClass(d), [design, d] { return std::make_shared<FreeButton>(design, d, d); });
            } else {
                Unlock u{cat.wholeKey(d), cat.opener, true};
                lib.setBehaviour(cat.designButtonClass(d),
                                 [design, d, u] { return std::make_shared<LockableButton>(design, d, d, u); });
            }
            continue;
        }
        if (!lib.hasBehaviour(designTabClass(d))) {
            lib.setBehaviour(designTabClass(d), [d] { return std::make_shared<DesignTab>(d); });
        }
        lib.setBehaviour(cat.panelClass(d), [bottm = cd.bottm, d] {
            return std::make_shared<ColourPanel>(bottm, d, std::vector<std::string>{"wrs"});
        });
        Worn worn;
        worn.kind = cat.worn;
        worn.part = cat.part;
        worn.design = d;
        lib.setBehaviour(cat.rowClass(d), [n = cd.colours, worn] { return std::make_shared<ButtonRow>(n, worn); });
        for (int c = 1; c <= cd.colours; ++c) {
            if (cd.isFree(c)) {
                lib.setBehaviour(cat.buttonClass(d, c),
                                 [apply = cat.apply, d, c] { return std::make_shared<FreeButton>(apply, d, c); });
            } else {
                Unlock u{cat.key(d, c), cat.opener, false};
                lib.setBehaviour(cat.buttonClass(d, c), [apply = cat.apply, d, c, u] {
                    return std::make_shared<LockableButton>(apply, d, c, u);
                });
            }
        }
    }
    registerDialog(lib, cat.dialog, cat.preview, cat.cases());
}

void addToCatalog(stage::Catalog& catalog, const OneLevelCategory& cat) {
    if (stage::PartDef* p = cat.apply.onStage ? catalog.stagePart(cat.part) : catalog.characterPart(cat.part)) {
        p->frames = cat.designCount();
        p->colours.clear();
        for (int d = 1; d <= cat.designCount(); ++d) p->colours[d] = cat.design(d).colours;
    }
    catalog.windows.push_back({cat.menuTab, cat.window, cat.label});
    for (int d = 1; d <= cat.designCount(); ++d) {
        if (cat.design(d).colours == 0 && !cat.wholeKey(d).empty()) catalog.keys.push_back({cat.wholeKey(d), cat.dialog});
        for (int c = 1; c <= cat.design(d).colours; ++c) {
            if (!cat.design(d).isFree(c)) catalog.keys.push_back({cat.key(d, c), cat.dialog});
        }
    }
}

}  // namespace wardrobe
