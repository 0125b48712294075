// The runtime: the stage root, clock, frame ticks, timers, input dispatch and
// the queue of service notifications, over its clip library. One thread; every
// tick, timer, touch and notification is delivered in turn.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip.h"
#include "engine/damage.h"
#include "engine/library.h"
#include "engine/services.h"

namespace eng {

class Timer;
class FramePass;

class Runtime {
public:
    explicit Runtime(Services services = {}, double fps = 30.0);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Library& library() { return lib_; }
    Services& services() { return services_; }
    // What changed on the stage since the window's last picture.
    Damage& damage() { return damage_; }
    // Creates a clip of that class; an unknown class gives an empty plain clip.
    ClipPtr create(std::string_view cls);

    // The root joins the stage at once: the scripts of its subtree run.
    void setRoot(const ClipPtr& root);
    Clip* root() const { return root_.get(); }
    void clearRoot();
    // Screen-wide notifications: Ev::MouseUp on every release, wherever it is.
    EventTarget& stage() { return stage_; }
    double stageWidth() const { return stageW_; }
    double stageHeight() const { return stageH_; }
    void setStageSize(double w, double h) { stageW_ = w, stageH_ = h; }

    // ---- clock
    double now() const { return now_; }
    double fps() const { return fps_; }
    double framePeriod() const { return 1000.0 / fps_; }
    std::int64_t frameCount() const { return frames_; }
    // Wall-clock milliseconds since 1970 that follow this clock: the real time at
    // the runtime's creation plus the clock's time since (settable for tests).
    std::int64_t epochMs() const { return epochBase_ + static_cast<std::int64_t>(now_); }
    void setEpochBase(std::int64_t ms) { epochBase_ = ms; }
    // N frame ticks, with the timers due before each fired in time order.
    void advanceFrames(std::int64_t n);
    // The clock moves by ms: ticks at the frame rate and timers in time order.
    void advanceMs(double ms);
    // Runs every notification queued, in order (and those they queue).
    void drain();
    bool hasPending() const { return !queue_.empty(); }
    void post(std::function<void()> fn);

    // ---- input, in stage coordinates
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    bool pointerIsDown() const { return down_; }
    double pointerX() const { return px_; }
    double pointerY() const { return py_; }
    // The clip a touch at that point reaches: the topmost visible, touchable one.
    Clip* hitTarget(double x, double y) const;

    // A top-level step: removed clips are destroyed when the outermost ends.
    class Step {
    public:
        explicit Step(Runtime& rt) : rt_(rt) { ++rt_.stepDepth_; }
        ~Step() {
            if (--rt_.stepDepth_ == 0) rt_.collect();
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        Runtime& rt_;
    };
    void collect();

    // counters and hooks for tools
    // clips that tick: those with EnterFrame listeners and the members of passes
    std::size_t tickListenerCount() const;
    std::size_t runningTimerCount() const { return timers_.size(); }

private:
    friend class Clip;
    friend class Timer;
    friend class FramePass;
    // One place in the frame's order: a clip with EnterFrame listeners, or a pass.
    struct Ticker {
        Clip* clip = nullptr;
        FramePass* pass = nullptr;
    };
    void tick();
    void fireTimer(Timer* t);
    Timer* nextTimer() const;
    void runUntil(double end, std::int64_t maxFrames);
    void bubble(Clip* target, Event& e);
    void chainOf(Clip* target, std::vector<std::weak_ptr<Clip>>& out) const;
    void rollOuts(Clip* newTarget, double x, double y);
    void retire(ClipPtr c) { graveyard_.push_back(std::move(c)); }
    void addTickClip(Clip* c);
    void removeTickClip(Clip* c);
    void addPlayClip(Clip* c);
    void removePlayClip(Clip* c);
    void addPass(FramePass* p);
    void removePass(FramePass* p);
    void dropTicker(const Ticker& which);
    void addTimer(Timer* t);
    void stopTimersOwnedBy(Clip* c);
    void removeTimer(Timer* t);

    Services services_;
    Damage damage_;  // before the clips: their destructors may still reach it
    Library lib_;
    ClipPtr root_;
    EventTarget stage_;
    double stageW_ = 640, stageH_ = 1138;

    double fps_;
    double now_ = 0;
    double frameBase_ = 0;  // clock time of frame 0
    std::int64_t epochBase_ = 0;
    std::int64_t frames_ = 0;

    std::vector<Ticker> ticks_;
    std::vector<Ticker> tickScratch_;
    std::uint64_t tickSeq_ = 0;  // places taken in the frame's order so far
    std::vector<Clip*> playClips_;
    std::vector<Clip*> playScratch_;
    std::vector<Timer*> timers_;
    std::uint64_t timerSeq_ = 0;

    std::deque<std::function<void()>> queue_;
    std::vector<ClipPtr> graveyard_;
    std::vector<ClipPtr> dead_;  // being destroyed by collect()
    bool collecting_ = false;
    int stepDepth_ = 0;

    bool down_ = false;
    double px_ = 0, py_ = 0;
    std::vector<std::weak_ptr<Clip>> over_;     // the touched clip and its containers
    std::vector<std::weak_ptr<Clip>> overNew_;  // scratch
};

// The per-frame work of many clips, done by one object in one pass. Started, a
// pass takes its place at the end of the frame's order, as an EnterFrame listener
// registered then would, and runs once a frame in that place until it stops. Its
// members are its own: it ticks them only while they are on the stage.
class FramePass {
public:
    explicit FramePass(Runtime& rt) : rt_(rt) {}
    virtual ~FramePass();  // stops it
    FramePass(const FramePass&) = delete;
    FramePass& operator=(const FramePass&) = delete;
    void start();
    void stop();
    bool running() const { return running_; }
    // Running, and nothing has taken a place in the frame's order after it: a
    // member added now stands where a listener registered now would.
    bool standsLast() const { return running_ && rt_.tickSeq_ == seq_; }
    Runtime& runtime() const { return rt_; }

protected:
    virtual void runFrame() = 0;
    // how many clips it ticks (Runtime::tickListenerCount())
    virtual std::size_t memberCount() const = 0;

private:
    friend class Runtime;
    Runtime& rt_;
    bool running_ = false;
    std::uint64_t seq_ = 0;
};

// A repeating millisecond timer on the runtime's clock (Ev::TimerTick). A timer
// owned by a clip delivers only while that clip is on the stage; when the clip
// leaves it, the timer stops.
class Timer : public EventTarget {
public:
    Timer(Runtime& rt, double delayMs, int repeatCount = 0, Clip* owner = nullptr);
    ~Timer() override;
    void start();
    void stop();
    void reset() {
        stop();
        count_ = 0;
    }
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }

private:
    friend class Runtime;
    Runtime& rt_;
    double delay_;
    int repeat_;
    Clip* owner_;
    bool running_ = false;
    int count_ = 0;
    double due_ = 0;
    std::uint64_t seq_ = 0;
};

}  // namespace eng
