/*
 * Scrolls a row sideways under a finger or a wheel. A press ends whatever motion is running, moves
 * drag the row, and the release computes a target that glide() approaches frame by frame;
 * scrollBy() runs the wheel's step through step() instead. Both write x on EnterFrame, so only one
 * of them may be attached at a time. pause() saves x in sx and resume() restores it.
 */
#include "wardrobe/widgets/strip.h"

#include <algorithm>
#include <cmath>

#include "stage/stage.h"

namespace wardrobe {

using eng::Ev;
using eng::handler;

std::int32_t toInt32(double v) {
    if (!std::isfinite(v)) return 0;
    // -1.5 is cut to -1, becomes 4294967295 below and reads back as -1; 4294967301 wraps to 5.
    double t = std::fmod(std::trunc(v), 4294967296.0);
    if (t < 0) t += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(t));
}

StripContainer::StripContainer(std::int32_t bound) : bottmConst_(bound) {
    expose("mmove", &mmove);
    expose("mmd", &mmd);
    expose("tp", &tp);
    expose("move_x", &moveX);
    expose("click_x", &clickX);
    expose("click2_x", &click2X);
    expose("clickUp_x", &clickUpX);
    expose("top", &top);
    expose("bottm", &bottm);
    expose("mmb", &mmb);
    expose("mcount", &mcount);
    expose("sx", &sx);
    expose("appid", &appid);
    expose("tcflag", &tcflag);
    expose("flag", &flag);
    expose("mm", &mm);
    expose("count", &count);
    exposeOp("SetUP", [this] { resume(); });
    exposeOp("reSet", [this] { pause(); });
}

StripContainer::~StripContainer() = default;

void StripContainer::frameScript(int frame) {
    if (frame == 1) stripFrame1();
}

void StripContainer::stripFrame1() {
    stop();
    appid = stage::appIdOf(*this);
    so = stage::openStore(*this);
    tcflag = false;
    top = 0;
    bottm = bottmConst_;
    mmb = 0;
    // made once and reused for every press
    if (!tctimer_) tctimer_ = std::make_unique<eng::Timer>(rt(), 50.0, 0, this);
    sx = 0;
    resume();
}

void StripContainer::resume() {
    eng::Clip* r = row();
    if (!r) return;
    r->setX(sx);
    r->on(Ev::MouseDown, handler<&StripContainer::onPress>(this));
}

void StripContainer::onPress(eng::Event& e) {
    eng::Clip* r = row();
    if (!r) return;
    off(Ev::EnterFrame, handler<&StripContainer::glide>(this));
    endStep();
    // Heard on the stage, so a release away from the row still ends the drag.
    rt().stage().on(Ev::MouseUp, handler<&StripContainer::onRelease>(this));
    r->on(Ev::MouseMove, handler<&StripContainer::onMove>(this));
    mmb = 0;
    mmove = 0;
    mmd = 0;
    clickX = toInt32(e.stageX);
    click2X = toInt32(e.stageX);
    mcount = 0;
    if (tctimer_) {
        tctimer_->on(Ev::TimerTick, handler<&StripContainer::onTimerTick>(this));
        tctimer_->start();
    }
}

void StripContainer::onMove(eng::Event& e) {
    eng::Clip* r = row();
    if (!r) return;
    moveX = toInt32(e.stageX);
    mmb = clickX - moveX;
    if (mmb < -3 || mmb > 3) {
        r->setX(r->x() - mmb);
        // a real drag never chooses: end the press of the button under the finger
        if (mmb < -10 || mmb > 10) r->callOp("stbt");
    }
    // Follows the finger even when the row did not move, so shifts of 3 or less are dropped, not
    // added up.
    clickX = moveX;
}

void StripContainer::onTimerTick() { ++mcount; }

void StripContainer::onRelease(eng::Event& e) {
    eng::Clip* r = row();
    on(Ev::EnterFrame, handler<&StripContainer::glide>(this));
    clickUpX = toInt32(e.stageX);
    mmove = clickUpX - click2X;
    // Row at -100 and a swipe of -20: the target is -380. glide() heads there only after a quick
    // press and only between the bounds.
    mmd = toInt32((r ? r->x() : 0.0) + 14.0 * mmove);
    if (r) r->off(Ev::MouseMove, handler<&StripContainer::onMove>(this));
    rt().stage().off(Ev::MouseUp, handler<&StripContainer::onRelease>(this));
    stopTimer();
}

void StripContainer::stopTimer() {
    if (!tctimer_) return;
    tctimer_->stop();
    tctimer_->off(Ev::TimerTick, handler<&StripContainer::onTimerTick>(this));
}

// Stays attached until the next press, wheel step or pause(). Past an end the row returns by a
// fifth of the excess per frame, 50 going to 40 and then 32 with top at 0. That test comes before
// the swipe, so a far target cannot carry the row away. Between the bounds, a press longer than
// four ticks leaves the row where it was released.
void StripContainer::glide() {
    eng::Clip* r = row();
    if (!r) return;
    tp = mcount <= 4;
    double x = r->x();
    if (x >= top) {
        x -= (x - top) / 5.0;
    } else if (x <= bottm) {
        x -= (x - bottm) / 5.0;
    } else if (tp) {
        std::int32_t km = mmove < 0 ? -mmove : mmove;
        double divisor = km < 120 ? 30.0 : (km < 180 ? 20.0 : 6.0);
        x -= (x - mmd) / divisor;
    }
    r->setX(x);
}

void StripContainer::pause() {
    eng::Clip* r = row();
    // Saved before x goes to 0, or resume() would put the row back at the start.
    sx = toInt32(r ? r->x() : 0.0);
    if (r) {
        r->setX(0);
        r->off(Ev::MouseDown, handler<&StripContainer::onPress>(this));
        r->off(Ev::MouseMove, handler<&StripContainer::onMove>(this));
    }
    rt().stage().off(Ev::MouseUp, handler<&StripContainer::onRelease>(this));
    off(Ev::EnterFrame, handler<&StripContainer::glide>(this));
    endStep();
    stopTimer();
}

void StripContainer::scrollBy(double dx) {
    eng::Clip* r = row();
    if (!r || !onStage() || !std::isfinite(dx)) return;
    off(Ev::EnterFrame, handler<&StripContainer::glide>(this));
    // within the bounds the glide springs back to
    const double hi = top, lo = std::min<double>(bottm, top);
    // Counts from the pending end: two steps of -100 from 0 aim for -200 even if the row has only
    // reached -50, provided the bounds allow it.
    stepTo_ = std::clamp(std::round((stepping_ ? stepTo_ : r->x()) + dx), lo, hi);
    stepping_ = true;
    on(Ev::EnterFrame, handler<&StripContainer::step>(this));
}

void StripContainer::step() {
    eng::Clip* r = row();
    if (!r) {
        endStep();
        return;
    }
    const double left = stepTo_ - r->x();
    // the last half pixel lands on the step's end, which is a whole pixel
    if (std::fabs(left) < 0.5) {
        r->setX(stepTo_);
        endStep();
        return;
    }
    // A step from 0 to -100 passes -50, -75 and -87.5 and lands on the ninth frame.
    r->setX(r->x() + left * kStepEase);
}

void StripContainer::endStep() {
    if (!stepping_) return;
    stepping_ = false;
    off(Ev::EnterFrame, handler<&StripContainer::step>(this));
}

}  // namespace wardrobe
