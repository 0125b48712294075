#include "wardrobe/widgets/category.h"

#include <algorithm>

#include "wardrobe/widgets/window.h"

namespace wardrobe {

bool ColourDesign::isFree(int c) const { return std::find(free.begin(), free.end(), c) != free.end(); }

DialogCases OneLevelCategory::cases() const {
    DialogCases out;
    for (int d = 1; d <= designCount(); ++d) {
        for (int c = 1; c <= design(d).colours; ++c) {
            if (!design(d).isFree(c)) out.colours[d][c] = key(d, c);
        }
    }
    return out;
}

void registerOneLevel(eng::Library& lib, const OneLevelCategory& cat) {
    std::map<int, std::string> panels;
    for (int d = 1; d <= cat.designCount(); ++d) panels[d] = cat.panelClass(d);
    lib.setBehaviour(cat.window, [bottm = cat.windowBottm, panels] {
        return std::make_shared<OneLevelWindow>(bottm, panels);
    });
    Worn designWorn;
    designWorn.kind = Worn::Kind::Design;
    designWorn.part = cat.part;
    lib.setBehaviour(cat.windowRowClass(),
                     [n = cat.designCount(), designWorn] { return std::make_shared<ButtonRow>(n, designWorn); });
    for (int d = 1; d <= cat.designCount(); ++d) {
        if (!lib.hasBehaviour(designTabClass(d))) {
            lib.setBehaviour(designTabClass(d), [d] { return std::make_shared<DesignTab>(d); });
        }
        const ColourDesign& cd = cat.design(d);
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
    auto cases = std::make_shared<const DialogCases>(cat.cases());
    lib.setBehaviour(cat.dialog, [preview = cat.preview, cases] {
        // the factory keeps the cases alive for every dialog it makes
        struct Owned : UnlockDialog {
            Owned(const Preview& p, std::shared_ptr<const DialogCases> c) : UnlockDialog(p, c.get()), keep(std::move(c)) {}
            std::shared_ptr<const DialogCases> keep;
        };
        return std::make_shared<Owned>(preview, cases);
    });
    lib.setBehaviour(cat.dialog + ".item", [] { return std::make_shared<DialogItem>(); });
}

void addToCatalog(stage::Catalog& catalog, const OneLevelCategory& cat) {
    if (stage::PartDef* p = cat.apply.onStage ? catalog.stagePart(cat.part) : catalog.characterPart(cat.part)) {
        p->frames = cat.designCount();
        p->colours.clear();
        for (int d = 1; d <= cat.designCount(); ++d) p->colours[d] = cat.design(d).colours;
    }
    catalog.windows.push_back({cat.menuTab, cat.window, cat.label});
    for (int d = 1; d <= cat.designCount(); ++d) {
        for (int c = 1; c <= cat.design(d).colours; ++c) {
            if (!cat.design(d).isFree(c)) catalog.keys.push_back({cat.key(d, c), cat.dialog});
        }
    }
}

}  // namespace wardrobe
