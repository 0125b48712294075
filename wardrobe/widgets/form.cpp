/*
 * Derives the dialogs' unlock cases and the button behaviours from a row's one list of choices.
 * Both rest on the same choice data: a case is filed under the choice's own btSet() and cvSet(),
 * so the pending request of a locked choice leads its dialog to that choice's key.
 */
#include "wardrobe/widgets/form.h"

namespace wardrobe {

std::string givenName(const std::map<std::string, std::string>& names, const std::string& patternName) {
    auto it = names.find(patternName);
    return it == names.end() ? patternName : it->second;
}

DialogCases FormSpec::casesOf(const std::string& dialog) const {
    DialogCases out;
    for (const Choice& c : choices) {
        if (!c.lock || c.dialog != dialog) continue;
        if (c.lock->wholeDesign) {
            // A whole-design choice with num 4 fills whole[4]; its colour part is 0 and is not
            // needed.
            out.whole[c.btSet()] = c.lock->key;
        } else {
            // The colours of a design share one entry: nb 3 with num 4 and 5 gives designs[3] the
            // keys 4 and 5. The writer is set again by each colour, so they must agree on it; the
            // last one stays.
            DesignCase& d = out.designs[c.btSet()];
            d.writer = c.writer;
            d.keys[c.cvSet()] = c.lock->key;
        }
    }
    return out;
}

const Choice* FormSpec::choice(const std::string& cls) const {
    for (const Choice& c : choices) {
        if (c.cls == cls) return &c;
    }
    return nullptr;
}

FormSpec specHead(const std::string& window, std::string prefix, int tab, const std::string& label, Palette palette,
                  bool hairTab) {
    FormSpec spec;
    spec.row = window;
    spec.prefix = std::move(prefix);
    spec.window = {tab, window, label, hairTab};
    spec.palette = palette;
    return spec;
}

Choice freeChoice(std::string cls, const DressRef& dress, Target target, int num, ButtonKind kind) {
    Choice c;
    c.cls = std::move(cls);
    // A target without a design, such as {4, 0, 0}, leaves nb at 0, so the choice is told by num
    // alone.
    c.nb = target.design;
    c.num = num;
    c.kind = kind;
    c.target = target;
    c.dress = dress;
    return c;
}

Choice lockedChoice(std::string cls, const DressRef& dress, Target target, int num, ButtonKind kind, Lock lock,
                    std::string dialog, std::string writer) {
    Choice c = freeChoice(std::move(cls), dress, target, num, kind);
    c.lock = std::move(lock);
    c.dialog = std::move(dialog);
    c.writer = std::move(writer);
    return c;
}

void registerChoices(eng::Library& lib, const FormSpec& spec) {
    // each behaviour reads its choice in the form's list, which outlives the library
    for (const Choice& c : spec.choices) {
        // This points into the vector itself. Adding to spec.choices after registration may move
        // its elements and leave the pointer dangling.
        const Choice* k = &c;
        if (c.lock) {
            lib.setBehaviour(c.cls, [k] {
                return std::make_shared<LockableButton>(k->dress, k->target, k->nb, k->num, *k->lock, k->icon, k->kind);
            });
        } else {
            lib.setBehaviour(c.cls,
                             [k] { return std::make_shared<FreeButton>(k->dress, k->target, k->nb, k->num, k->icon, k->kind); });
        }
    }
}

void registerDialogs(eng::Library& lib, const FormSpec& spec) {
    for (const DialogSpec& d : spec.dialogs) {
        // Built once here and shared by every dialog made from this class, so choices changed
        // later do not reach it.
        auto cases = std::make_shared<const DialogCases>(spec.casesOf(d.cls));
        lib.setBehaviour(d.cls, [preview = d.preview, cases] { return std::make_shared<UnlockDialog>(preview, cases); });
        lib.setBehaviour(d.itemCls, [] { return std::make_shared<DialogItem>(); });
    }
}

}  // namespace wardrobe
