// The tables through which categories plug into the stage: their unlock
// openers, their windows in the category menu, the part clips they dress and
// the unlock keys they define. The stage reads only these tables; it knows no
// category by name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace stage {

// A tint a part clip is drawn in: the character's hair colour (hcset()) or its skin (bodyset()).
enum class Tint : std::uint8_t { None, Hair, Skin };

// A part clip: one frame per design; a colour child (or two) with one frame per
// colour; on some frames a nested part clip of its own.
struct PartDef {
    int frames = 1;
    std::vector<std::string> colourChildren;  // {}, {"cv"} or {"cv1", "cv2"}
    int defaultColours = 1;                   // colour frames where `colours` says nothing
    std::map<int, int> colours;               // design frame -> colour frames; 0: no colour child there
    std::string nestedName;                   // "rbMc", "kutuMc", "sodeMc", "rfMc"
    std::map<int, PartDef> nested;            // design frame -> nested part shown on it
    Tint tint = Tint::None;

    int coloursOn(int frame) const {
        if (colourChildren.empty()) return 0;
        auto it = colours.find(frame);
        return it != colours.end() ? it->second : defaultColours;
    }
};

struct NamedPart {
    std::string name;  // child name on its holder: "meMc", "hbMc", "bgMc"
    PartDef def;
};

struct OpenerDef {
    std::string opener;  // method of the main clip: "meAdd"
    std::string dialog;  // dialog class it opens: "kaiMe"
};

struct WindowDef {
    int tab = 0;              // tab number in the category menu
    std::string windowClass;  // "meWin"
    std::string label;        // text on the tab
    bool hairTab = false;     // its release also sets the menu's hcolor
};

struct KeyDef {
    std::string key;     // "me1c3"
    std::string dialog;  // the dialog class that stores it
};

struct Catalog {
    std::vector<NamedPart> characterParts;  // children of kyaraMc, bottom to top
    std::vector<NamedPart> stageParts;      // parts shown on the main clip (background, sta)
    std::vector<OpenerDef> openers;
    std::vector<WindowDef> windows;
    std::vector<KeyDef> keys;

    PartDef* characterPart(const std::string& name) {
        for (auto& p : characterParts) {
            if (p.name == name) return &p.def;
        }
        return nullptr;
    }
    PartDef* stagePart(const std::string& name) {
        for (auto& p : stageParts) {
            if (p.name == name) return &p.def;
        }
        return nullptr;
    }
    const WindowDef* windowForTab(int tab) const {
        for (const auto& w : windows) {
            if (w.tab == tab) return &w;
        }
        return nullptr;
    }
};

// The catalog with the character's part clips and the openers that every run
// has, before any category adds its rows.
Catalog baseCatalog();

}  // namespace stage
