// The touch protocol every selection button shares: the look `btMc`, press,
// roll-out and release on it, `btEnd()`, and the per-frame tests against the two
// window masks. Variants differ only in what a release does.
//
// The two mask tests behave as two EnterFrame listeners of the button's own,
// registered by its frame-1 script: a test that finds the button under its mask
// hides it and ends the other test; one that finds it clear shows it and brings
// the other back (heard from the next frame on, after itself). The buttons of one
// container that took their places in the frame's order one after another are
// tested in one pass over an array of them, in that order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/clip.h"
#include "engine/services.h"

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
    ~SelectionButton() override;

    // on a cache line of its own, with the state the mask tests read (see below)
    alignas(64) bool onflag = false;
    bool lhit = false;
    bool rhit = false;

    void btEnd();
    eng::Clip* btMc() const { return child("btMc"); }
    ButtonHolder* holder() const;
    // The value written to the holder's bt2Nm at a press.
    virtual std::int32_t pressValue() const = 0;

protected:
    void frameScript(int frame) override;
    void leftStage() override;
    // The constants of the element, set by the script of frame 1 before it listens.
    virtual void setConstants() {}
    // Steps after the look and listeners are set on frame 1 (lockable buttons read their flag).
    virtual void afterSetup() {}
    // The whole release, in the element's own order.
    virtual void release() = 0;
    // The clip that holds the masks `leftMc` and `rightMc`. It may depend on the
    // tree alone (parents, names): it is asked again only after the tree changes.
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

    // The unlock flag of a locked choice, which it reads at every mask test that
    // finds it clear: bound once to a store handle and a key, then read without
    // a lookup (the store's writes, through any handle, make it read again).
    void watchFlag(std::shared_ptr<eng::StoreHandle> store, std::string key);
    // The watched key as `store` holds it: false without a store; a handle other
    // than the one watched is watched from then on.
    bool watchedFlag(const std::shared_ptr<eng::StoreHandle>& store) {
        if (!store) return false;
        if (flag_.store() != store.get()) rewatch(store);
        return flag_.get();
    }

private:
    class MaskPass;
    struct PassFrame;
    enum Side : std::uint8_t { Left = 0, Right = 1 };
    // this frame's tests, in the button's order
    void maskTests(PassFrame& f);
    template <Side First>
    void maskTestsFrom(PassFrame& f);
    eng::Rect passBounds(PassFrame& f);
    template <Side S>
    bool underMask(const eng::Rect& own, const PassFrame& f) const;
    template <Side S>
    void applyTest(bool hit);
    // the test of that side: registered (at the end of the order) if missing
    void listenTest(Side s);
    // The tests registered: a bit per side, and whether the right one runs first.
    static constexpr std::uint8_t kRightFirst = 4;
    static constexpr std::uint8_t bit(Side s) { return static_cast<std::uint8_t>(1u << s); }
    bool hasTest(Side s) const { return (tests_ & bit(s)) != 0; }
    bool bothTests() const { return (tests_ & 3) == 3; }
    Side firstTest() const { return (tests_ & kRightFirst) ? Right : Left; }
    void addTest(Side s) {
        if (hasTest(s)) return;
        // appended: first only when alone
        if ((tests_ & 3) == 0) tests_ = s == Right ? kRightFirst : 0;
        tests_ |= bit(s);
    }
    void removeTest(Side s) {
        if (!hasTest(s)) return;
        tests_ &= static_cast<std::uint8_t>(~bit(s));
        if ((tests_ & 3) == 0) {
            leavePass();
        } else {
            tests_ = hasTest(Right) ? static_cast<std::uint8_t>(bit(Right) | kRightFirst) : bit(Left);
        }
    }
    void leavePass();
    void resolveMasks();
    void rewatch(const std::shared_ptr<eng::StoreHandle>& store);

    // read every frame, together, right after onflag, lhit and rhit
    std::uint8_t tests_ = 0;   // the tests registered, in order
    std::uint32_t joins_ = 0;  // passes joined so far
    std::uint64_t masksEpoch_ = 0;  // the masks as found at this tree epoch
    eng::Clip* masks_[2] = {nullptr, nullptr};
    eng::StoreFlag flag_;
    std::shared_ptr<MaskPass> pass_;  // while the tests are registered
    std::size_t passIndex_ = 0;
};

}  // namespace stage
