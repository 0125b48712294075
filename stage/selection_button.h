// The touch protocol every selection button shares: the look `btMc`, press,
// roll-out and release on it, `btEnd()`, and the per-frame tests against the two
// window masks. Variants differ only in what a release does.
#pragma once

#include <cstdint>

#include "engine/clip.h"

namespace stage {

// What a button's holder (a button row, the category menu) offers it.
class ButtonHolder {
public:
    virtual ~ButtonHolder() = default;
    std::int32_t btNm = 0;   // chosen slot
    std::int32_t bt2Nm = 0;  // slot last pressed
    virtual void holderReSet() = 0;  // the holder's reSet(): clears the chosen mark
};

class SelectionButton : public eng::Clip {
public:
    SelectionButton();

    bool onflag = false;
    bool lhit = false;
    bool rhit = false;

    void btEnd();
    eng::Clip* btMc() const { return child("btMc"); }
    ButtonHolder* holder() const;
    // The value written to the holder's bt2Nm at a press.
    virtual std::int32_t pressValue() const = 0;

protected:
    void frameScript(int frame) override;
    // The constants of the element, set by the script of frame 1 before it listens.
    virtual void setConstants() {}
    // Steps after the look and listeners are set on frame 1 (lockable buttons read their flag).
    virtual void afterSetup() {}
    // The whole release, in the element's own order.
    virtual void release() = 0;
    // The clip that holds the masks `leftMc` and `rightMc`.
    virtual eng::Clip* maskHolder() const;
    // Where the press, roll-out and release are heard: the look, or the whole button.
    virtual eng::Clip* touchTarget() { return btMc(); }
    // Run by each mask test that finds the button clear of its mask.
    virtual void onClear() {}

    // The two ends of a release that applies its choice: the click, the holder's
    // reSet() and the mark first; the holder's btNm and btEnd() last.
    void beginChoice();
    void endChoice(std::int32_t chosen);

    void onTouchBegin();
    void onTouchOut();
    void onTouchEnd();
    void hitLeft();
    void hitRight();

private:
    void maskTest(const char* mask, bool& result, eng::Listener other);
};

}  // namespace stage
