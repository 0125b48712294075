// The runtime's clock: frames, timers, the queue of notifications and input dispatch.
#include "engine/runtime.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace eng {

// ---- runtime ------------------------------------------------------------------------

Runtime::Runtime(Services services, double fps) : services_(services), fps_(fps > 0 ? fps : 30.0) {
    // Wall-clock time is read once here; the frame and timer code below runs on now_, which moves
    // only when the runtime is advanced.
    epochBase_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
}

Runtime::~Runtime() {
    // Notifications still waiting are dropped, not run.
    queue_.clear();
    clearRoot();
    collect();
    // A Timer may outlive the runtime. Its destructor calls back only while running_ is set, so
    // clearing the flag keeps it from reaching a runtime that is gone; the passes below are
    // treated likewise.
    for (Timer* t : timers_) t->running_ = false;
    timers_.clear();
    for (Ticker& t : ticks_) {
        if (t.pass) t.pass->running_ = false;
    }
    ticks_.clear();
}

ClipPtr Runtime::create(std::string_view cls) {
    auto it = lib_.defs_.find(cls);
    // The address stays good even if the factory or an art maker adds classes, as the map's nodes
    // do not move.
    const Library::Def* d = it != lib_.defs_.end() ? &it->second : nullptr;
    ClipPtr c;
    if (d && d->make) c = d->make();
    // An unknown class, one without behaviour and a factory that returns null all end as a plain
    // clip, which still gets the class's art if it has any.
    if (!c) c = std::make_shared<Clip>();
    const ClipArt* art = d ? lib_.artOf(*d) : nullptr;
    c->init_(this, std::string(cls), art ? art : &lib_.empty_);
    return c;
}

void Runtime::setRoot(const ClipPtr& root) {
    Step step(*this);
    clearRoot();
    if (!root) return;
    root_ = root;
    root_->enterStage();
}

void Runtime::clearRoot() {
    Step step(*this);
    // The press belonged to the old tree, so it ends with it: no roll-outs are sent for it.
    down_ = false;
    over_.clear();
    if (!root_) return;
    if (root_->onStage_) root_->leaveStage();
    retire(std::move(root_));
    root_.reset();
}

void Runtime::collect() {
    // Destructors may retire further clips: the outer call picks them up. The two
    // vectors trade places, so neither gives its storage away.
    if (collecting_) return;
    collecting_ = true;
    while (!graveyard_.empty()) {
        dead_.swap(graveyard_);
        dead_.clear();
    }
    collecting_ = false;
}

void Runtime::post(std::function<void()> fn) {
    // An empty function is dropped here, since calling it in drain() would throw.
    if (fn) queue_.push_back(std::move(fn));
}

void Runtime::drain() {
    // Bounded, so a notification that always queues another cannot hang the loop.
    std::size_t budget = 100000;
    while (!queue_.empty() && budget-- > 0) {
        // Taken off the queue before it runs, so the call may itself post more or clear the queue.
        std::function<void()> fn = std::move(queue_.front());
        queue_.pop_front();
        Step step(*this);
        fn();
    }
}

// ---- clock ---------------------------------------------------------------------------

void Runtime::advanceFrames(std::int64_t n) {
    if (n <= 0) return;
    runUntil(std::numeric_limits<double>::infinity(), n);
}

void Runtime::advanceMs(double ms) {
    // Written this way round so that NaN is refused too.
    if (!(ms > 0)) return;
    double end = now_ + ms;
    runUntil(end, std::numeric_limits<std::int64_t>::max());
    // Time after the last frame still counts: with a period of 40, advanceMs(100) from 0 plays the
    // frames at 40 and 80 and leaves the clock at 100, with the next frame due at 120.
    if (now_ < end) now_ = end;
}

void Runtime::runUntil(double end, std::int64_t maxFrames) {
    std::int64_t done = 0;
    while (done < maxFrames) {
        // Worked out from the frame count, not by adding periods up, so rounding errors do not
        // pile up.
        double nextFrame = frameBase_ + static_cast<double>(frames_ + 1) * framePeriod();
        Timer* t = nextTimer();
        // A timer due at the same moment as a frame goes first. One timer is fired per round, then
        // the next is looked up again, as its handlers may have started or stopped others.
        if (t && t->due_ <= nextFrame && t->due_ <= end) {
            // An overdue timer does not turn the clock back.
            if (t->due_ > now_) now_ = t->due_;
            fireTimer(t);
            drain();
            continue;
        }
        // The small tolerance keeps a frame that falls on the end itself from being lost to
        // rounding.
        if (nextFrame > end + 1e-9) break;
        now_ = nextFrame;
        ++frames_;
        tick();
        // Notifications posted during a frame run before the next timer or frame.
        drain();
        ++done;
    }
}

void Runtime::tick() {
    Step step(*this);
    // Works on a copy, as nextFrame() may change the list. removePlayClip() nulls a clip's place
    // in the copy, which the test below skips. Playheads move before any EnterFrame listener runs.
    playScratch_.assign(playClips_.begin(), playClips_.end());
    for (std::size_t i = 0; i < playScratch_.size(); ++i) {
        Clip* c = playScratch_[i];
        if (c && c->onStage_ && c->playing_) c->nextFrame();
    }
    // Places taken during the frame are served from the next one on; those left
    // during it are cleared here and skipped.
    tickScratch_.assign(ticks_.begin(), ticks_.end());
    Event e;
    e.type = Ev::EnterFrame;
    for (std::size_t i = 0; i < tickScratch_.size(); ++i) {
        // Copied out, since dropTicker() may blank this very entry while its handler runs.
        const Ticker t = tickScratch_[i];
        if (t.pass) {
            t.pass->runFrame();
            continue;
        }
        Clip* c = t.clip;
        if (!c || !c->onStage_) continue;
        e.target = c;
        c->dispatch(e);
    }
    tickScratch_.clear();
    playScratch_.clear();
}

std::size_t Runtime::tickListenerCount() const {
    std::size_t n = 0;
    for (const Ticker& t : ticks_) n += t.pass ? t.pass->memberCount() : 1;
    return n;
}

void Runtime::addTickClip(Clip* c) {
    ticks_.push_back(Ticker{c, nullptr});
    ++tickSeq_;
    c->inTickList_ = true;
}

void Runtime::dropTicker(const Ticker& which) {
    auto same = [&which](const Ticker& t) { return t.clip == which.clip && t.pass == which.pass; };
    auto it = std::find_if(ticks_.begin(), ticks_.end(), same);
    if (it != ticks_.end()) ticks_.erase(it);
    // a place left during a frame is skipped in it
    for (Ticker& t : tickScratch_) {
        // Blanked rather than erased, so the index in tick() still points at the right entry.
        if (same(t)) t = Ticker{};
    }
}

void Runtime::removeTickClip(Clip* c) {
    dropTicker(Ticker{c, nullptr});
    c->inTickList_ = false;
}

void Runtime::addPass(FramePass* p) {
    ticks_.push_back(Ticker{nullptr, p});
    // The counter also moves for clips, so seq_ places the pass among clips and passes alike.
    p->seq_ = ++tickSeq_;
}

void Runtime::removePass(FramePass* p) { dropTicker(Ticker{nullptr, p}); }

// ---- passes ----------------------------------------------------------------------------

FramePass::~FramePass() { stop(); }

void FramePass::start() {
    if (running_) return;
    running_ = true;
    rt_.addPass(this);
}

void FramePass::stop() {
    if (!running_) return;
    running_ = false;
    rt_.removePass(this);
}

void Runtime::addPlayClip(Clip* c) {
    playClips_.push_back(c);
    c->inPlayList_ = true;
}

void Runtime::removePlayClip(Clip* c) {
    auto it = std::find(playClips_.begin(), playClips_.end(), c);
    if (it != playClips_.end()) playClips_.erase(it);
    std::replace(playScratch_.begin(), playScratch_.end(), c, static_cast<Clip*>(nullptr));
    c->inPlayList_ = false;
}

// ---- timers ------------------------------------------------------------------------------

void Runtime::addTimer(Timer* t) {
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void Runtime::removeTimer(Timer* t) {
    auto it = std::find(timers_.begin(), timers_.end(), t);
    if (it != timers_.end()) timers_.erase(it);
}

void Runtime::stopTimersOwnedBy(Clip* c) {
    // Goes backwards so that erasing does not shift entries still to be visited. The flag is
    // cleared directly: stop() would change timers_ under the loop.
    for (std::size_t i = timers_.size(); i-- > 0;) {
        if (timers_[i]->owner_ == c) {
            timers_[i]->running_ = false;
            timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

Timer* Runtime::nextTimer() const {
    Timer* best = nullptr;
    for (Timer* t : timers_) {
        // Earliest due first; among equals, the one started first, by seq_.
        if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->seq_ < best->seq_)) best = t;
    }
    return best;
}

void Runtime::fireTimer(Timer* t) {
    Step step(*this);
    // A timer whose owner has left the stage stops without counting or firing.
    if (t->owner_ && !t->owner_->onStage_) {
        t->stop();
        return;
    }
    ++t->count_;
    if (t->repeat_ > 0 && t->count_ >= t->repeat_) {
        // Stopped before its last event is sent, so a handler may start it again; start() then
        // counts from 0.
        t->stop();
    } else {
        // Counted from the due time, not the clock, so a late timer catches up: one due at 10 with
        // delay 10 fires at 10, 20 and 30 within an advance to 35.
        t->due_ += t->delay_;
    }
    Event e;
    e.type = Ev::TimerTick;
    t->dispatch(e);
}

Timer::Timer(Runtime& rt, double delayMs, int repeatCount, Clip* owner)
    : rt_(rt), delay_(delayMs >= 1 ? delayMs : 1), repeat_(repeatCount), owner_(owner) {}

Timer::~Timer() {
    if (running_) rt_.removeTimer(this);
}

void Timer::start() {
    if (running_) return;
    // Only a finished timer counts afresh; one stopped midway keeps its count but waits a full
    // delay again.
    if (repeat_ > 0 && count_ >= repeat_) count_ = 0;
    running_ = true;
    due_ = rt_.now_ + delay_;
    seq_ = ++rt_.timerSeq_;
    rt_.addTimer(this);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    rt_.removeTimer(this);
}

// ---- input --------------------------------------------------------------------------------

namespace {
Clip* findTarget(Clip* c, const Transform& parentT, double x, double y) {
    if (!c->visible()) return nullptr;
    Transform t = c->localTransform().then(parentT);
    if (c->mouseChildren()) {
        // Last child first, since the last one is drawn on top; children are tried before the
        // clip's own shapes.
        for (std::size_t i = c->numChildren(); i-- > 0;) {
            if (Clip* r = findTarget(c->childAt(i), t, x, y)) return r;
        }
    } else if (c->mouseEnabled()) {
        // children count as the clip's own drawing
        for (std::size_t i = c->numChildren(); i-- > 0;) {
            Clip* ch = c->childAt(i);
            if (ch->visible() && ch->hitTestPoint(x, y)) return c;
        }
    }
    // Comes after the children, so a clip that takes no input itself can still have children that
    // do.
    if (!c->mouseEnabled()) return nullptr;
    for (const Shape& s : c->shapes()) {
        // Tests the shape's transformed box, not its exact outline.
        if (s.hit && t.apply(s.r).contains(x, y)) return c;
    }
    for (const Shape& s : std::as_const(*c).extraShapes()) {
        if (s.hit && t.apply(s.r).contains(x, y)) return c;
    }
    return nullptr;
}
}  // namespace

Clip* Runtime::hitTarget(double x, double y) const {
    if (!root_) return nullptr;
    return findTarget(root_.get(), Transform{}, x, y);
}

void Runtime::chainOf(Clip* target, std::vector<std::weak_ptr<Clip>>& out) const {
    out.clear();
    // Target first, root last. The links are weak because handlers may destroy clips further up
    // before their turn.
    for (Clip* c = target; c; c = c->parent_) out.push_back(c->weak_from_this());
}

void Runtime::bubble(Clip* target, Event& e) {
    std::vector<std::weak_ptr<Clip>> chain;
    // The route is fixed before the first handler runs, so moving a clip meanwhile does not change
    // who is called; those that left the stage are skipped. The one event is passed along, so what
    // a handler changes in it is seen by the next.
    chainOf(target, chain);
    e.target = target;
    for (auto& w : chain) {
        ClipPtr c = w.lock();
        if (!c || !c->onStage_) continue;
        c->dispatch(e);
    }
}

void Runtime::rollOuts(Clip* newTarget, double x, double y) {
    // Clips in the old chain but not in the new one are told: going from button, panel, root to
    // panel, root sends roll-outs to the button alone.
    chainOf(newTarget, overNew_);
    for (auto& w : over_) {
        ClipPtr c = w.lock();
        if (!c || !c->onStage_) continue;
        bool still = false;
        for (auto& n : overNew_) {
            if (n.lock() == c) {
                still = true;
                break;
            }
        }
        if (still) continue;
        Event e;
        e.target = c.get();
        e.stageX = x;
        e.stageY = y;
        e.type = Ev::TouchRollOut;
        c->dispatch(e);
        e.type = Ev::MouseRollOut;
        c->dispatch(e);
    }
    over_.swap(overNew_);
}

void Runtime::pointerDown(double x, double y) {
    Step step(*this);
    if (!root_) return;
    down_ = true;
    px_ = x;
    py_ = y;
    Clip* target = hitTarget(x, y);
    if (!target) target = root_.get();
    // The pressed chain is the starting point against which later moves judge roll-outs.
    chainOf(target, over_);
    Event e;
    e.stageX = x;
    e.stageY = y;
    e.type = Ev::TouchBegin;
    bubble(target, e);
    e.type = Ev::MouseDown;
    // Cleared so that preventing the touch event does not carry over to the mouse event.
    e.defaultPrevented = false;
    bubble(target, e);
}

void Runtime::pointerMove(double x, double y) {
    Step step(*this);
    px_ = x;
    py_ = y;
    // The position is noted even without a press, but events are sent only during one.
    if (!root_ || !down_) return;
    Clip* target = hitTarget(x, y);
    if (!target) target = root_.get();
    Event e;
    e.stageX = x;
    e.stageY = y;
    e.type = Ev::MouseMove;
    bubble(target, e);
    // the move may have changed the tree: judge the roll-outs on the tree after it
    target = hitTarget(x, y);
    if (!target) target = root_.get();
    rollOuts(target, x, y);
}

void Runtime::pointerUp(double x, double y) {
    Step step(*this);
    if (!root_) return;
    // A release away from the last position is first played as a move, so roll-outs come before
    // the end of the touch.
    if (down_ && (x != px_ || y != py_)) pointerMove(x, y);
    px_ = x;
    py_ = y;
    Clip* target = hitTarget(x, y);
    if (!target) target = root_.get();
    Event e;
    e.stageX = x;
    e.stageY = y;
    e.type = Ev::TouchEnd;
    bubble(target, e);
    e.type = Ev::MouseUp;
    bubble(target, e);
    down_ = false;
    over_.clear();
    Event s;
    s.type = Ev::MouseUp;
    s.target = target;
    s.stageX = x;
    s.stageY = y;
    // The stage is not part of the clip chain, so its listeners are served separately, after the
    // tree's and with a new event.
    stage_.dispatch(s);
}

}  // namespace eng
