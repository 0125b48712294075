// What every category row gives the rest of the game, whatever its form: its
// choices (each selection button with what it dresses and, when locked, its
// key), its dialogs, the part clips it dresses and its tab in the menu. The
// buttons, the dialogs' cases, the catalog's keys and the set-up check are all
// read from this one list, so each key is derived once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/library.h"
#include "stage/catalog.h"
#include "wardrobe/widgets/buttons.h"
#include "wardrobe/widgets/dialog.h"
#include "wardrobe/widgets/dress.h"
#include "wardrobe/widgets/look.h"

namespace wardrobe {

// One selection button of the row: a free or lockable choice.
struct Choice {
    std::string cls;  // its clip class
    int nb = 0;       // the design it shows (the target's), 0 where it shows none
    int num = 0;      // its slot and value
    ButtonKind kind;  // the fields it publishes
    Target target;    // what it shows on the part
    DressRef dress;
    Icon icon;
    std::optional<Lock> lock;
    std::string dialog;  // the dialog that stores its key
    std::string writer;  // that dialog's writer of its design (colour keys only)

    // The pending request a locked press writes.
    int btSet() const { return lock && lock->wholeDesign ? num : nb; }
    int cvSet() const { return lock && lock->wholeDesign ? 0 : num; }
};

struct DialogSpec {
    std::string cls;      // "kaiMe"
    std::string itemCls;  // its item clip `mMc`
    std::string opener;   // the main clip's opener: "meAdd"
    Preview preview;
};

struct PartSpec {
    std::string name;  // "meMc"
    Holder holder = Holder::Character;
    stage::PartDef def;
    Look look;
};

struct FormSpec {
    std::string row;     // how messages name the row: its window class
    std::string prefix;  // its key prefix, unique among the rows; may be empty
    stage::WindowDef window;
    std::vector<Choice> choices;
    std::vector<DialogSpec> dialogs;
    std::vector<PartSpec> parts;
    Palette palette = Palette::Tones;  // of its swatches

    // The cases of one of its dialogs, from its choices.
    DialogCases casesOf(const std::string& dialog) const;
    const Choice* choice(const std::string& cls) const;
};

// A row's spec before its choices, dialogs and parts: its name (its window),
// key prefix, menu tab and swatch palette.
FormSpec specHead(const std::string& window, std::string prefix, int tab, const std::string& label, Palette palette,
                  bool hairTab = false);

// Builders of the choices, shared by the forms: the button shows the target's
// design, takes slot `num` and publishes the fields of its kind.
Choice freeChoice(std::string cls, const DressRef& dress, Target target, int num, ButtonKind kind);
Choice lockedChoice(std::string cls, const DressRef& dress, Target target, int num, ButtonKind kind, Lock lock,
                    std::string dialog, std::string writer = {});

// Registers the behaviour of every choice's button and of every dialog with its
// item clip. The buttons read their choices in `spec`, which must outlive the library.
void registerChoices(eng::Library& lib, const FormSpec& spec);
void registerDialogs(eng::Library& lib, const FormSpec& spec);

// Given class names: the name the art library gives a class, or the pattern's.
std::string givenName(const std::map<std::string, std::string>& names, const std::string& patternName);

}  // namespace wardrobe
