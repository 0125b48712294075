// What a choice dresses, said once per category: the part clip, the level it
// goes through, its colour children, a second part dressed alike and the step
// after. Applying a choice, marking the worn value in a row and posing an
// unlock dialog's preview are all read from this one descriptor.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "stage/catalog.h"

namespace stage {
class Character;
}  // namespace stage

namespace wardrobe {

// The colours of one design: how many, which are free, and the strip bound of
// the panel or row that holds them. Every form uses this one type.
struct Colours {
    int count = 0;
    std::vector<int> free;  // free colour numbers; every other colour is lockable
    std::int32_t bottm = 0;
    bool isFree(int c) const;
};

// Designs written as runs of alike designs: {9, {7, {1, 2}, -200}} is nine
// designs of seven colours, 1 and 2 free, each panel scrolling to -200.
struct Run {
    int designs = 1;
    Colours colours;
};
std::vector<Colours> runs(std::initializer_list<Run> list);

// Where the part clip hangs: on the character, or on the main clip (background, sta).
enum class Holder : std::uint8_t { Character, MainClip };

// A tint the part is drawn in; every change of the part re-applies it
// (hcset() for the hair colour, bodyset() for the skin).
using Tint = stage::Tint;

// The frames a choice sets, outermost first. 0 leaves that level alone.
struct Target {
    int outer = 0;   // kind, arm or style: the frame the part shows above its nested clip
    int design = 0;  // the design frame
    int colour = 0;  // the colour frame of every colour child
};

// What a row reads of the character to mark the worn choice.
enum class Level : std::uint8_t {
    Outer,   // the part's own frame (styles, kinds)
    Design,  // the design frame
    Colour,  // the first colour child's frame, while the design frame is the row's design
};

struct Dress {
    std::string part;                  // "meMc"; empty where the choice is only the tint
    Holder holder = Holder::Character;
    std::string nested;                // "kutuMc": the design lies one level down, under `outer`
    std::vector<std::string> colours;  // colour children: {}, {"cv"}, {"cv1", "cv2"}
    std::string second;                // a second part clip dressed the same, after the first
    Tint tint = Tint::None;
    // The choice is the tint itself: the character's `hc` or `body` takes the
    // target's design as its value, then hcset() or bodyset().
    bool writesTint = false;

    // The part clip on its holder, or nullptr.
    eng::Clip* partOn(const eng::Clip& from) const;
    // Shows the target on the part (and the second part), then re-applies the tint.
    void apply(const eng::Clip& from, const Target& t) const;
    // The slot a row of that level marks: 0 when nothing of it is worn.
    int worn(const stage::Character& ch, Level level, int outer, int design) const;
    // Poses a clip shaped like the part (a dialog's preview) on the target; frames
    // without a colour child skip the colour step.
    void pose(eng::Clip& clip, const Target& t) const;
    // The same dress one level down: the nested clip is the part (a design clip
    // shown on its own in an icon or a preview).
    Dress inner() const;
};

// The frame a part clip shows (its `i`), 0 when there is none.
int partFrame(const eng::Clip* c);

}  // namespace wardrobe
