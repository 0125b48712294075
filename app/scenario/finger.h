// One finger on a running game, as a player moves it: a tap lands where a
// real touch would and is refused when something covers the target; a strip
// is swiped until a button lies between the window masks (or under one). The
// scenario runner and the tour benchmark both play with it.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/clip.h"
#include "engine/runtime.h"
#include "wardrobe/widgets/strip.h"

namespace scn {

// What the finger cannot do, with the reason (names the path it was given).
class FingerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Finger {
public:
    Finger(eng::Runtime& rt, eng::Clip& root) : rt_(rt), root_(root) {}

    // Presses and lifts at the centre of c's bounds. Throws when the finger is
    // down, c is hidden or has no bounds, or a clip that takes touches lies over it.
    void tap(eng::Clip* c, const std::string& path);
    // Swipes the strip holding `target` until it lies between the window masks
    // (reveal) or under one (conceal); throws when that cannot be done.
    void scroll(eng::Clip* target, const std::string& path, bool reveal);
    // Taps the category menu's tab of that window (its look, when it has one).
    // Throws when the catalog has no such window or the menu no such tab.
    void openWindow(const std::string& windowClass);

    // It and its parents are visible, and it is on the stage.
    static bool shown(const eng::Clip* c);
    // It takes touches and no parent keeps them from its children.
    static bool touchable(const eng::Clip* c);
    // Shown, touchable, and a touch at its centre reaches it or a clip inside it.
    bool tappable(eng::Clip* c) const;
    // The clip's path from the root as the display tree names it (an unnamed
    // step shows its class in brackets).
    static std::string pathOf(const eng::Clip* c);
    // The nearest swipe strip whose row holds c.
    static wardrobe::StripContainer* stripOf(eng::Clip* c);
    // Runs frames until the strip's row stops moving.
    void settle(wardrobe::StripContainer* s);

private:
    eng::Clip* coverOf(eng::Clip* c, double x, double y) const;
    static std::string coverText(eng::Clip* t, double x, double y);
    void needUp() const;
    std::pair<eng::Rect, eng::Rect> masks() const;
    bool underMask(const eng::Rect& b) const;
    void stroke(wardrobe::StripContainer* s, double dx, std::string& blocked);

    eng::Runtime& rt_;
    eng::Clip& root_;
};

}  // namespace scn
