/*
 * Turns a one-level row into choices, parts and a dialog, then into classes of the library. Both
 * functions walk the designs and split them alike: a design with no colours is a button in the
 * window's own row, any other gets a tab, a colour panel and a row of colour buttons. specOf must
 * run first, as registerForm passes its spec on for the choices and dialogs.
 */
#include "wardrobe/widgets/category.h"

#include "wardrobe/widgets/row.h"
#include "wardrobe/widgets/window.h"

namespace wardrobe {

FormSpec specOf(const OneLevelCategory& cat) {
    FormSpec spec = specHead(cat.window, cat.prefix, cat.menuTab, cat.label, cat.look.palette);
    // One Dress shared by all the row's choices.
    auto dress = std::make_shared<const Dress>(cat.dress);
    // a design chosen in the window's own row: its number is its design; an
    // open colour panel stays, as only its close area ends it
    const ButtonKind design{kNumberOnly};
    const ButtonKind freeColour{cat.freeColourFields};
    const ButtonKind lockableColour{kDesignAndColour};
    for (int d = 1; d <= cat.designCount(); ++d) {
        const Colours& cd = cat.design(d);
        if (cd.count == 0) {
            // chosen in the window's row itself: the part shows the design
            std::string key = cat.wholeKey(d);
            if (key.empty()) {
                spec.choices.push_back(freeChoice(cat.designButtonClass(d), dress, {0, d, 0}, d, design));
            } else {
                // The design is also the button's number, and true marks a whole-design lock:
                // pressing locked design 5 sets btSet to 5 and leaves cvSet alone.
                spec.choices.push_back(lockedChoice(cat.designButtonClass(d), dress, {0, d, 0}, d, design,
                                                    {key, cat.opener, true}, cat.dialog));
            }
            continue;
        }
        for (int c = 1; c <= cd.count; ++c) {
            // The target takes the design itself, the key its index. With indexIsDesign off,
            // colour 5 of design 3 dresses {0, 3, 5} while its key ends in 2c5.
            Choice ch = cd.isFree(c) ? freeChoice(cat.buttonClass(d, c), dress, {0, d, c}, c, freeColour)
                                     : lockedChoice(cat.buttonClass(d, c), dress, {0, d, c}, c, lockableColour,
                                                    {cat.key(d, c), cat.opener, false}, cat.dialog, cat.writer(d));
            ch.icon.colours = cat.colourIcons;
            spec.choices.push_back(std::move(ch));
        }
    }
    spec.dialogs.push_back({cat.dialog, cat.cls(cat.dialog + ".item"), cat.opener, {cat.preview(), cat.dress, 0}});
    PartSpec part{cat.dress.part, cat.dress.holder, {}, cat.look};
    part.def.frames = cat.designCount();
    part.def.colourChildren = cat.dress.colours;
    part.def.tint = cat.dress.tint;
    // Designs without colours are entered too, with 0.
    for (int d = 1; d <= cat.designCount(); ++d) part.def.colours[d] = cat.design(d).count;
    spec.parts.push_back(part);
    if (!cat.dress.second.empty()) {
        // Copied once the definition is complete, so both parts have the same frames, colours and
        // tint.
        PartSpec back = part;
        back.name = cat.dress.second;
        spec.parts.push_back(back);
    }
    return spec;
}

void registerForm(eng::Library& lib, const OneLevelCategory& cat, const FormSpec& spec) {
    std::map<int, std::string> panels;
    for (int d = 1; d <= cat.designCount(); ++d) {
        if (cat.hasPanel(d)) panels[d] = cat.panelClass(d);
    }
    // The factory captures copies, so it needs neither the local map nor the row later.
    lib.setBehaviour(cat.window, [bottm = cat.windowBottm, panels] {
        return std::make_shared<OneLevelWindow>(bottm, panels);
    });
    auto dress = std::make_shared<const Dress>(cat.dress);
    Worn designWorn{dress, Level::Design, 0, 0, false};
    // Counts all designs, with or without colours.
    lib.setBehaviour(cat.windowRowClass(),
                     [n = cat.designCount(), designWorn] { return std::make_shared<ButtonRow>(n, designWorn); });
    for (int d = 1; d <= cat.designCount(); ++d) {
        const Colours& cd = cat.design(d);
        if (cd.count == 0) continue;
        // Tabs are shared between windows; a class already registered is left as it is.
        registerDesignTab(lib, d);
        lib.setBehaviour(cat.panelClass(d), [bottm = cd.bottm, d] {
            return std::make_shared<ColourPanel>(bottm, d, std::vector<std::string>{"wrs"});
        });
        Worn worn{dress, Level::Colour, 0, d, false};
        lib.setBehaviour(cat.rowClass(d), [n = cd.count, worn] { return std::make_shared<ButtonRow>(n, worn); });
    }
    registerChoices(lib, spec);
    registerDialogs(lib, spec);
}

}  // namespace wardrobe
