/*
 * Turns the list of categories into what the stage and the library work from. buildWardrobe
 * derives one spec per row, claims its names against those of the other rows and fills the
 * catalog. registerBehaviours then hands each row and its spec to the library. checkLibrary comes
 * last, once art is registered too, and compares the specs with what the library holds. Problems
 * are gathered rather than stopping at the first: buildWardrobe throws them together, checkLibrary
 * returns them.
 */
#include "wardrobe/registry.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <set>

#include "stage/character.h"
#include "wardrobe/accessories/maku.h"
#include "wardrobe/accessories/mg.h"
#include "wardrobe/clothes/bottoms.h"
#include "wardrobe/clothes/hem.h"
#include "wardrobe/clothes/panniers.h"
#include "wardrobe/accessories/haku.h"
#include "wardrobe/accessories/held_items.h"
#include "wardrobe/clothes/tops.h"
#include "wardrobe/clothes/sleeves.h"
#include "wardrobe/clothes/ribbons.h"
#include "wardrobe/clothes/capes.h"
#include "wardrobe/clothes/collars.h"
#include "wardrobe/clothes/colset.h"
#include "wardrobe/accessories/back_accessories.h"
#include "wardrobe/accessories/ear_accessories.h"
#include "wardrobe/eyes/eyes.h"
#include "wardrobe/face/face.h"
#include "wardrobe/hair/back_hair.h"
#include "wardrobe/hair/front_hair.h"
#include "wardrobe/hair/hair_colour.h"
#include "wardrobe/legwear/legwear.h"

namespace wardrobe {

// The rows are pointers to static objects, so copying the registry copies no category. Order
// matters beyond the menu: when two rows share a name, the later one is reported as at fault.
const Registry& registry() {
    // one row per line, in the order of the menu tabs
    static const Registry rows = {
        &eyes(),
        &eyebrows(),
        &mouth(),
        &makeup(),
        &hairColour(),
        &frontHair(),
        &backHair(),
        &skin(),
        &legwear(),
        &sleeves(),
        &tops(),
        &tops2(),
        &colset(),
        &collars(),
        &capes(),
        &bottoms(),
        &bottoms2(),
        &hem(),
        &panniers(),
        &frontRibbon(),
        &backRibbon(),
        &backAccessory1(),
        &backAccessory2(),
        &earAccessories(),
        &mg(),
        &maku(),
        &haku(),
        &heldItem1(),
        &heldItem2(),
        &background(),
        &sta(),
    };
    return rows;
}

namespace {

std::string joined(const std::vector<std::string>& problems) {
    std::string out = "the wardrobe's tables do not agree:";
    for (const std::string& p : problems) out += "\n  " + p;
    return out;
}

// Remembers who claimed each name first, and reports a second claim.
class Claims {
public:
    // Holds a reference to the caller's list, so claim messages and the caller's own stand in the
    // order found. The space reserved up front saves rehashing while the names come in.
    explicit Claims(std::vector<std::string>& problems) : problems_(problems) { owners_.reserve(16384); }
    void claim(const std::string& what, const std::string& name, const std::string& row) {
        // An empty name claims nothing, so several rows may leave the same field empty.
        if (name.empty()) return;
        // The kind is part of the map key, so a part and a dialog may share a name while two parts
        // may not. A failed emplace leaves the first owner in place, and a third claim still names
        // the first. A row that repeats its own name is reported too.
        auto [it, fresh] = owners_.emplace(what + "\n" + name, row);
        if (!fresh) problems_.push_back("category " + row + ": " + what + " " + name + " is already category " + it->second + "'s");
    }

private:
    std::vector<std::string>& problems_;
    std::unordered_map<std::string, std::string> owners_;
};

// Finds a part in the list its holder selects, or gives null. The pointer goes into the catalog's
// vector and holds until that list grows; buildWardrobe adds nothing to either part list.
stage::NamedPart* partOf(stage::Catalog& c, const PartSpec& p) {
    auto& list = p.holder == Holder::MainClip ? c.stageParts : c.characterParts;
    for (auto& n : list) {
        if (n.name == p.name) return &n;
    }
    return nullptr;
}

}  // namespace

// The base is initialised before problems_, so the message is joined from the parameter, not from
// the member.
SetupError::SetupError(const std::vector<std::string>& problems) : std::runtime_error(joined(problems)), problems_(problems) {}

Wardrobe buildWardrobe(const Registry& rows, stage::Catalog base) {
    Wardrobe w{rows, {}, std::move(base)};
    std::vector<std::string> problems;
    Claims claims(problems);
    for (const CategoryRow& row : rows) {
        // The row's pointer type picks the specOf overload at compile time; a new form needs its
        // own specOf and registerForm.
        FormSpec spec = std::visit([](const auto* cat) { return specOf(*cat); }, row);
        // Refers into spec, so it must not be read after spec is moved into the list at the end of
        // the loop.
        const std::string& name = spec.row;
        claims.claim("window", spec.window.windowClass, name);
        claims.claim("menu tab", std::to_string(spec.window.tab), name);
        claims.claim("key prefix", spec.prefix, name);
        w.catalog.windows.push_back(spec.window);
        for (const PartSpec& p : spec.parts) {
            stage::NamedPart* n = partOf(w.catalog, p);
            if (!n) {
                problems.push_back("category " + name + ": part " + p.name + " is not a part clip of the " +
                                   (p.holder == Holder::MainClip ? "main clip" : "character"));
                // Skips this part alone; the rest of the row is still checked.
                continue;
            }
            claims.claim("part", p.name, name);
            // Replaces the definition and leaves the entry where it is, which keeps the z-order of
            // the base catalog.
            n->def = p.def;
        }
        for (const DialogSpec& d : spec.dialogs) {
            claims.claim("dialog", d.cls, name);
            claims.claim("opener", d.opener, name);
            w.catalog.openers.push_back({d.opener, d.cls});
        }
        for (const Choice& c : spec.choices) {
            claims.claim("button class", c.cls, name);
            // A free choice has no key; a locked one ties its key to the dialog that offers it.
            if (!c.lock) continue;
            claims.claim("key", c.lock->key, name);
            w.catalog.keys.push_back({c.lock->key, c.dialog});
        }
        w.specs.push_back(std::move(spec));
    }
    // Thrown after the last row, so one run shows every clash and no half-checked wardrobe is
    // returned.
    if (!problems.empty()) throw SetupError(problems);
    return w;
}

void registerBehaviours(eng::Library& lib, const Wardrobe& w) {
    // Pairs by index: specs must keep the length and order of rows.
    for (std::size_t i = 0; i < w.rows.size(); ++i) {
        std::visit([&](const auto* cat) { registerForm(lib, *cat, w.specs[i]); }, w.rows[i]);
    }
}

std::vector<std::string> checkLibrary(const eng::Library& lib, const Wardrobe& w) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> dialogOf;  // opener -> dialog
    for (const stage::OpenerDef& o : w.catalog.openers) dialogOf[o.opener] = o.dialog;
    std::map<std::string, DialogCases> cases;     // dialog -> its cases
    // All dialogs are gathered before any button is checked, because a lock is looked up by its
    // opener across all rows.
    for (const FormSpec& spec : w.specs) {
        for (const DialogSpec& d : spec.dialogs) {
            cases[d.cls] = spec.casesOf(d.cls);
            if (!lib.hasBehaviour(d.cls) || !lib.hasArt(d.cls)) {
                problems.push_back("category " + spec.row + ": opener " + d.opener + " opens " + d.cls +
                                   ", which has no behaviour or no art");
            }
            if (!lib.hasBehaviour(d.itemCls) || !lib.hasArt(d.itemCls)) {
                problems.push_back("category " + spec.row + ": dialog " + d.cls + " has no item clip " + d.itemCls);
            }
        }
    }
    for (const FormSpec& spec : w.specs) {
        for (const Choice& c : spec.choices) {
            if (!lib.hasBehaviour(c.cls)) {
                problems.push_back("category " + spec.row + ": button " + c.cls + " has no behaviour");
            }
            if (!c.lock) continue;
            auto d = dialogOf.find(c.lock->opener);
            if (d == dialogOf.end()) {
                problems.push_back("category " + spec.row + ": button " + c.cls + " calls " + c.lock->opener +
                                   ", which opens no dialog");
                // Without a dialog there are no cases to search, so one message is enough for this
                // button.
                continue;
            }
            auto k = cases.find(d->second);
            // The key alone is not enough: the case must also agree with the button's btSet and
            // cvSet.
            if (k == cases.end() || !k->second.has(c.btSet(), c.cvSet(), c.lock->key)) {
                problems.push_back("category " + spec.row + ": the key " + c.lock->key + " of button " + c.cls +
                                   " is not a case of " + d->second + ", which its opener " + c.lock->opener + " opens");
            }
        }
    }
    std::vector<std::string> bare;
    // Checks one direction: art without behaviour is no problem. Sorting the names makes the
    // messages independent of the order in which the library visits its classes.
    lib.forEachClass([&bare](const std::string& cls, bool behaviour, bool art) {
        if (behaviour && !art) bare.push_back(cls);
    });
    std::sort(bare.begin(), bare.end());
    for (const std::string& cls : bare) problems.push_back("class " + cls + " has behaviour and no art");
    return problems;
}

}  // namespace wardrobe
