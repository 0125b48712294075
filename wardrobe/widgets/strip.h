// The swipe strip: the inertial horizontal scroller of every window, design
// list and colour panel. It moves nothing but the x of its row `swMc`. Beside
// the finger's protocol it takes a desktop's wheel: a step eased over a few
// frames that comes to rest, with no glide after it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/clip.h"
#include "engine/runtime.h"
#include "engine/services.h"

namespace wardrobe {

// Stores a real into an integer field: cut toward zero, wrapped at 32 bits.
std::int32_t toInt32(double v);

class StripContainer : public eng::Clip {
public:
    explicit StripContainer(std::int32_t bound);
    ~StripContainer() override;

    // Bound under the names the element's fields carry: "move_x", "SetUP" ...
    std::int32_t mmove = 0, mmd = 0, moveX = 0, clickX = 0, click2X = 0, clickUpX = 0;
    std::int32_t top = 0, bottm = 0, mmb = 0, mcount = 0, sx = 0;
    bool tp = false;
    // Opened and set by every strip's first frame; the strip itself never reads them.
    std::string appid;
    std::shared_ptr<eng::StoreHandle> so;
    bool tcflag = false, flag = false;
    std::int32_t mm = 0, count = 0;

    eng::Clip* row() const { return child("swMc"); }
    // SetUP(): the row at the saved position, the press armed.
    void resume();
    // reSet(): the position saved, the row at 0, nothing heard.
    void pause();
    // A wheel's step: the row moves by dx (from where a step under way was
    // going) within its bounds, eased over a few frames, and rests there. A
    // glide under way ends; a press stops the step where it is.
    void scrollBy(double dx);
    // Each frame of a step takes this share of what is left of it.
    static constexpr double kStepEase = 0.5;

protected:
    // The strip's part of the script of frame 1; containers add their steps after it.
    void stripFrame1();
    void frameScript(int frame) override;
    // Off the stage its listeners are gone: a step under way with them.
    void leftStage() override { stepping_ = false; }

private:
    void onPress(eng::Event& e);    // fl_onMouseDown
    void onMove(eng::Event& e);     // fl_onMouseMove
    void onRelease(eng::Event& e);  // fl_onMouseUp
    void onTimerTick();             // tcTimerHandler
    void glide();                   // mainPlay
    void stopTimer();
    void step();                    // a frame of the wheel's step
    void endStep();

    std::int32_t bottmConst_;
    std::unique_ptr<eng::Timer> tctimer_;
    double stepTo_ = 0;  // where the wheel's step under way rests
    bool stepping_ = false;
};

}  // namespace wardrobe
