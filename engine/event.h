// Events, listeners and event targets.
//
// A listener is identified by (event, object, handler function): registering the
// same pair twice has no effect. Dispatch is safe against removal of any listener
// (the removed one is not called later in that dispatch) and against additions
// (new ones are heard from the next dispatch on).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Clip;
class EventTarget;

enum class Ev : std::uint8_t {
    // touch events, at the touched element and the containers above it
    TouchBegin,
    TouchEnd,
    TouchRollOut,  // not bubbling: sent to each clip the finger left
    // mouse-style events
    MouseDown,
    MouseMove,
    MouseUp,       // bubbling at the element; also sent to Runtime::stage() on every release
    MouseRollOut,  // not bubbling
    // per-frame tick and timers
    EnterFrame,
    TimerTick,
    // application
    Activate,
    Deactivate,
    // sound channel
    SoundComplete,
    // advertising (interstitial and rewarded video)
    AdLoaded,
    AdLoadFailed,
    AdShown,
    AdDismissed,
    AdFailedToShow,
    AdReward,
    // embedded web view
    WebComplete,
    WebError,
    WebLocationChanging,  // Event::text holds the new location; preventDefault() cancels
    // share service
    ShareComplete,
    ShareClosed,
    ShareCancelled,
    ShareFailed,
    Count_
};

const char* evName(Ev e);

struct Event {
    Ev type{};
    Clip* target = nullptr;               // where the event was aimed (input)
    EventTarget* currentTarget = nullptr;  // whose listeners are running
    double stageX = 0;
    double stageY = 0;
    std::string text;  // location of a web navigation
    bool defaultPrevented = false;
    void preventDefault() { defaultPrevented = true; }
};

// A handler bound to an object, without allocation. `owner` is the clip whose
// behaviour registered it: when that clip leaves the stage, its listeners end.
struct Listener {
    using Thunk = void (*)(void* self, Event& e);
    void* self = nullptr;
    Thunk fn = nullptr;
    Clip* owner = nullptr;
    bool operator==(const Listener& o) const { return self == o.self && fn == o.fn; }
};

namespace detail {
template <auto M, class T>
void thunk(void* self, Event& e) {
    T* t = static_cast<T*>(self);
    if constexpr (std::is_invocable_v<decltype(M), T*, Event&>) {
        (t->*M)(e);
    } else {
        (void)e;
        (t->*M)();
    }
}
}  // namespace detail

// handler<&Button::onTouchEnd>(this): a listener calling this->onTouchEnd(e) or
// this->onTouchEnd(). When T is a clip it owns the listener.
template <auto M, class T>
Listener handler(T* self) {
    Listener l;
    l.self = self;
    l.fn = &detail::thunk<M, T>;
    if constexpr (std::is_base_of_v<Clip, T>) {
        l.owner = static_cast<Clip*>(self);
    }
    return l;
}

// A listener around a free callable that the caller keeps alive (tests, tools).
template <class F>
Listener callable(F* f, Clip* owner = nullptr) {
    Listener l;
    l.self = f;
    l.fn = [](void* s, Event& e) {
        F& fn = *static_cast<F*>(s);
        if constexpr (std::is_invocable_v<F&, Event&>) {
            fn(e);
        } else {
            (void)e;
            fn();
        }
    };
    l.owner = owner;
    return l;
}

class EventTarget {
public:
    EventTarget() = default;
    EventTarget(const EventTarget&) = delete;
    EventTarget& operator=(const EventTarget&) = delete;
    virtual ~EventTarget();

    void on(Ev ev, Listener l);
    void off(Ev ev, Listener l);
    bool has(Ev ev, Listener l) const;
    bool hasAny(Ev ev) const;
    std::size_t listenerCount(Ev ev) const;

    // Calls the listeners of e.type registered here. Returns whether any ran.
    bool dispatch(Event& e);
    void dispatch(Ev ev) {
        Event e;
        e.type = ev;
        dispatch(e);
    }

    // Removes every listener registered here by `owner` (its subscriptions end).
    void offOwner(Clip* owner);

protected:
    virtual void listenersChanged(Ev) {}

private:
    friend class Clip;
    struct Entry {
        Ev ev;
        bool dead;
        Listener l;
    };
    void compact();
    void eraseOwnerRecord(const Entry& en);

    std::vector<Entry> entries_;
    int dispatching_ = 0;
    bool hasDead_ = false;
};

}  // namespace eng
