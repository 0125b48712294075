// The swipe strip: the inertial horizontal scroller of every window, design
// list and colour panel. It moves nothing but the x of its row `swMc`.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/clip.h"
#include "engine/runtime.h"

namespace wardrobe {

// Stores a real into an integer field: cut toward zero, wrapped at 32 bits.
std::int32_t toInt32(double v);

class StripContainer : public eng::Clip {
public:
    explicit StripContainer(std::int32_t bound);
    ~StripContainer() override;

    std::int32_t mmove = 0, mmd = 0, move_x = 0, click_x = 0, click2_x = 0, clickUp_x = 0;
    std::int32_t top = 0, bottm = 0, mmb = 0, mcount = 0, sx = 0;
    bool tp = false;

    eng::Clip* row() const { return child("swMc"); }
    void SetUP();
    void reSet();

protected:
    // The strip's part of the script of frame 1; containers add their steps after it.
    void stripFrame1();
    void frameScript(int frame) override;

private:
    void fl_onMouseDown(eng::Event& e);
    void fl_onMouseMove(eng::Event& e);
    void fl_onMouseUp(eng::Event& e);
    void tcTimerHandler();
    void mainPlay();
    void stopTimer();

    std::int32_t bottmConst_;
    std::unique_ptr<eng::Timer> tctimer_;
};

}  // namespace wardrobe
