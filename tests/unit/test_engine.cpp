#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/fakes.h"
#include "engine/raster.h"
#include "engine/runtime.h"

using namespace eng;

namespace {

Shape box(double x, double y, double w, double h) {
    Shape s;
    s.r = {x, y, w, h};
    s.argb = 0xff808080;
    return s;
}

// A clip that records the scripts it runs, in a shared log.
std::vector<std::string>* gLog = nullptr;

class Logged : public Clip {
protected:
    void frameScript(int f) override {
        if (gLog) gLog->push_back(name() + ":" + std::to_string(f));
        if (stopOnScript) stop();
    }

public:
    bool stopOnScript = true;
};

struct EngineTest : ::testing::Test {
    FakeServices fakes;
    Runtime rt{fakes.services(), 30.0};
    std::vector<std::string> log;

    EngineTest() {
        fakes.bind(&rt);
        gLog = &log;
        // a button: one box, frame 2 pressed
        ClipArt btn;
        btn.frames.resize(2);
        btn.frames[0].shapes = {box(0, 0, 100, 50)};
        btn.frames[1].shapes = {box(0, 0, 100, 50)};
        rt.library().setArt("btn", btn);
        rt.library().setBehaviour("btn", [] { return std::make_shared<Logged>(); });
        // a clip whose frames place different children
        ClipArt part;
        part.frames.resize(3);
        part.frames[0].children = {{"cv", "btn", 0, 0}};
        part.frames[1].children = {{"cv", "btn", 10, 0}, {"extra", "btn", 0, 60}};
        part.frames[2].label = "third";
        rt.library().setArt("part", part);
        rt.library().setBehaviour("part", [] { return std::make_shared<Logged>(); });
    }
    ~EngineTest() override { gLog = nullptr; }

    ClipPtr makeRoot() {
        ClipPtr root = rt.create("root");
        root->setName("root");
        return root;
    }
};

}  // namespace

TEST_F(EngineTest, FramesPlaceTheirChildrenAndRunScriptsBeforeReturning) {
    ClipPtr root = makeRoot();
    rt.setRoot(root);
    ClipPtr p = rt.create("part");
    p->setName("p");
    root->addChild(p);
    // children run their first script before the parent's
    EXPECT_EQ(log, (std::vector<std::string>{"cv:1", "p:1"}));
    Clip* cv1 = p->child("cv");
    ASSERT_NE(cv1, nullptr);

    log.clear();
    p->gotoAndStop(2);
    // the kept child stays the same instance; the new one is there before the script
    EXPECT_EQ(p->child("cv"), cv1);
    ASSERT_NE(p->child("extra"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"extra:1", "p:2"}));

    log.clear();
    p->gotoAndStop("third");
    EXPECT_EQ(p->currentFrame(), 3);
    EXPECT_EQ(p->child("cv"), nullptr);
    EXPECT_EQ(p->child("extra"), nullptr);
    EXPECT_EQ(p->currentLabel(), "third");

    // showing the frame shown changes nothing; out-of-range frames clamp; unknown labels do nothing
    log.clear();
    p->gotoAndStop(3);
    EXPECT_TRUE(log.empty());
    p->gotoAndStop(99);
    EXPECT_EQ(p->currentFrame(), 3);
    p->gotoAndStop(-5);
    EXPECT_EQ(p->currentFrame(), 1);
    p->gotoAndStop("nowhere");
    EXPECT_EQ(p->currentFrame(), 1);
    // returning to a frame creates its children anew
    EXPECT_NE(p->child("cv"), nullptr);
}

TEST_F(EngineTest, ScriptsWaitUntilTheClipIsOnTheStage) {
    ClipPtr p = rt.create("part");
    p->setName("p");
    p->gotoAndStop(2);
    EXPECT_TRUE(log.empty());
    ASSERT_NE(p->child("extra"), nullptr);  // children exist off the stage
    ClipPtr root = makeRoot();
    rt.setRoot(root);
    root->addChild(p);
    EXPECT_EQ(log, (std::vector<std::string>{"cv:1", "extra:1", "p:2"}));
}

TEST_F(EngineTest, PlayAdvancesOneFramePerTickAndLoops) {
    ClipPtr root = makeRoot();
    rt.setRoot(root);
    auto p = std::static_pointer_cast<Logged>(rt.create("part"));
    p->stopOnScript = false;
    p->setName("p");
    root->addChild(p);
    p->play();
    rt.advanceFrames(1);
    EXPECT_EQ(p->currentFrame(), 2);
    rt.advanceFrames(2);
    EXPECT_EQ(p->currentFrame(), 1);
    p->stop();
    rt.advanceFrames(3);
    EXPECT_EQ(p->currentFrame(), 1);
    p->gotoAndPlay(2);
    EXPECT_EQ(p->currentFrame(), 2);
    rt.advanceFrames(1);
    EXPECT_EQ(p->currentFrame(), 3);
}

TEST_F(EngineTest, BoundsAndHitTestFollowNesting) {
    ClipPtr root = makeRoot();
    rt.setRoot(root);
    ClipPtr a = rt.create("part");
    a->setPos(100, 200);
    root->addChild(a);
    a->gotoAndStop(2);  // cv kept where it was (0,0), extra placed at (0,60); each 100x50
    Rect b = a->bounds();
    EXPECT_DOUBLE_EQ(b.x, 100);
    EXPECT_DOUBLE_EQ(b.y, 200);
    EXPECT_DOUBLE_EQ(b.w, 100);
    EXPECT_DOUBLE_EQ(b.h, 110);
    ClipPtr m = rt.create("btn");
    m->setPos(195, 200);  // overlaps cv's right end by 5 px
    root->addChild(m);
    EXPECT_TRUE(a->child("cv")->hitTestObject(*m));
    EXPECT_FALSE(a->child("extra")->hitTestObject(*m));
    m->setX(200);  // touching edges do not overlap
    EXPECT_FALSE(a->child("cv")->hitTestObject(*m));
}

namespace {
struct Recorder : Clip {
    std::vector<std::string> got;
    void note(Event& e) { got.push_back(name() + "." + evName(e.type)); }
    void listenAll(EventTarget& t) {
        for (Ev ev : {Ev::TouchBegin, Ev::TouchEnd, Ev::TouchRollOut, Ev::MouseDown, Ev::MouseMove, Ev::MouseUp,
                      Ev::MouseRollOut}) {
            t.on(ev, handler<&Recorder::note>(this));
        }
    }
};
}  // namespace

TEST_F(EngineTest, OnePressReachesBothInputPaths) {
    ClipPtr root = makeRoot();
    rt.setRoot(root);
    auto row = std::make_shared<Recorder>();
    row->init_(&rt, "row", nullptr);
    row->setName("row");
    root->addChild(row);
    auto btn = std::make_shared<Recorder>();
    ClipArt art;
    art.frames.resize(1);
    art.frames[0].shapes = {box(0, 0, 100, 50)};
    btn->init_(&rt, "b", &art);
    btn->setName("b");
    row->addChild(btn);
    btn->listenAll(*btn);
    row->listenAll(*row);
    std::vector<std::string> stageUps;
    auto onStageUp = [&](Event&) { stageUps.push_back("up"); };
    rt.stage().on(Ev::MouseUp, callable(&onStageUp));

    rt.pointerDown(50, 25);
    rt.pointerMove(60, 25);
    rt.pointerUp(60, 25);
    EXPECT_EQ(btn->got, (std::vector<std::string>{"b.touchBegin", "b.mouseDown", "b.mouseMove", "b.touchEnd",
                                                  "b.mouseUp"}));
    // containers hear the bubbling events too
    EXPECT_EQ(row->got, (std::vector<std::string>{"row.touchBegin", "row.mouseDown", "row.mouseMove",
                                                  "row.touchEnd", "row.mouseUp"}));
    EXPECT_EQ(stageUps.size(), 1u);

    // a finger that slides off rolls out; the release off the clip reaches only the screen
    btn->got.clear();
    row->got.clear();
    rt.pointerDown(50, 25);
    rt.pointerMove(300, 300);
    rt.pointerUp(300, 300);
    EXPECT_EQ(btn->got, (std::vector<std::string>{"b.touchBegin", "b.mouseDown", "b.touchRollOut",
                                                  "b.mouseRollOut"}));
    EXPECT_EQ(stageUps.size(), 2u);
    // off the stage altogether: still a screen-wide release
    rt.pointerDown(50, 25);
    rt.pointerUp(-50, -50);
    EXPECT_EQ(stageUps.size(), 3u);
    EXPECT_DOUBLE_EQ(rt.pointerX(), -50);
}

TEST_F(EngineTest, HiddenDisabledAndCoveredClipsTakeNoTouches) {
    ClipPtr root = makeRoot();
    rt.setRoot(root);
    ClipPtr under = rt.create("btn");
    ClipPtr over = rt.create("btn");
    root->addChild(under);
    root->addChild(over);
    Clip* inner = nullptr;
    ClipPtr parentOfInner = rt.create("part");  // its cv child sits at 0,0
    root->addChildAt(parentOfInner, 0);
    inner = parentOfInner->child("cv");

    EXPECT_EQ(rt.hitTarget(10, 10), over.get());  // the topmost one
    over->setVisible(false);
    EXPECT_EQ(rt.hitTarget(10, 10), under.get());
    under->setTouchable(false);  // passes touches through to what lies below
    EXPECT_EQ(rt.hitTarget(10, 10), inner);
    parentOfInner->setMouseChildren(false);  // the parent takes its children's touches
    EXPECT_EQ(rt.hitTarget(10, 10), parentOfInner.get());
    parentOfInner->setVisible(false);  // invisible parents hide their children from touches
    EXPECT_EQ(rt.hitTarget(10, 10), nullptr);
}

namespace {
struct Counter : Clip {
    int a = 0, b = 0;
    Clip* other = nullptr;
    void onA() {
        ++a;
        // removes B during the same dispatch: B must not run in it
        if (other) off(Ev::MouseDown, handler<&Counter::onB>(this));
    }
    void onB() { ++b; }
};
}  // namespace

TEST_F(EngineTest, ListenerRules) {
    auto c = std::make_shared<Counter>();
    c->init_(&rt, "c", nullptr);
    c->on(Ev::MouseDown, handler<&Counter::onA>(c.get()));
    c->on(Ev::MouseDown, handler<&Counter::onA>(c.get()));  // no effect
    c->on(Ev::MouseDown, handler<&Counter::onB>(c.get()));
    EXPECT_EQ(c->listenerCount(Ev::MouseDown), 2u);
    c->dispatch(Ev::MouseDown);
    EXPECT_EQ(c->a, 1);
    EXPECT_EQ(c->b, 1);
    c->other = c.get();
    c->dispatch(Ev::MouseDown);
    EXPECT_EQ(c->a, 2);
    EXPECT_EQ(c->b, 1);  // removed by A before its turn
    EXPECT_FALSE(c->has(Ev::MouseDown, handler<&Counter::onB>(c.get())));
    // a listener added during a dispatch is heard from the next one on
    int late = 0;
    auto lateFn = [&] { ++late; };
    auto adder = [&](Event&) { c->on(Ev::MouseUp, callable(&lateFn)); };
    c->on(Ev::MouseUp, callable(&adder));
    c->dispatch(Ev::MouseUp);
    EXPECT_EQ(late, 0);
    c->dispatch(Ev::MouseUp);
    EXPECT_EQ(late, 1);
}

namespace {
// Removes itself from its parent in its own touch handler, then goes on using itself.
struct SelfRemover : Clip {
    int after = 0;
    void onEnd() {
        removeFromParent();
        gotoAndStop(2);  // still usable after its removal
        after = currentFrame();
    }
    void onTick() { ++after; }
};
}  // namespace

TEST_F(EngineTest, AHandlerMayRemoveItsOwnClip) {
    ClipPtr root = makeRoot();
    rt.setRoot(root);
    std::weak_ptr<Clip> weak;
    SelfRemover* raw = nullptr;
    {
        auto s = std::make_shared<SelfRemover>();
        ClipArt art;
        art.frames.resize(2);
        art.frames[0].shapes = {box(0, 0, 100, 100)};
        art.frames[1].shapes = {box(0, 0, 100, 100)};
        rt.library().setArt("selfrm", art);
        rt.library().setBehaviour("selfrm", [] { return std::make_shared<SelfRemover>(); });
        ClipPtr made = rt.create("selfrm");
        raw = static_cast<SelfRemover*>(made.get());
        weak = made;
        root->addChild(made);
        made->on(Ev::TouchEnd, handler<&SelfRemover::onEnd>(raw));
        made->on(Ev::EnterFrame, handler<&SelfRemover::onTick>(raw));
    }
    rt.pointerDown(10, 10);
    rt.pointerUp(10, 10);
    // it ran to the end of its handler, and was destroyed only after the event
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(rt.tickListenerCount(), 0u);
}

TEST_F(EngineTest, RemovalEndsTicksTimersAndListenersInside) {
    ClipPtr root = makeRoot();
    rt.setRoot(root);
    ClipPtr holder = rt.create("part");
    root->addChild(holder);
    Clip* inner = holder->child("cv");
    int ticks = 0, timerTicks = 0, stageUps = 0;
    auto onTick = [&] { ++ticks; };
    auto onTimer = [&] { ++timerTicks; };
    auto onUp = [&] { ++stageUps; };
    inner->on(Ev::EnterFrame, callable(&onTick, inner));
    Timer timer(rt, 50, 0, inner);
    timer.on(Ev::TimerTick, callable(&onTimer, inner));
    timer.start();
    rt.stage().on(Ev::MouseUp, callable(&onUp, inner));
    rt.advanceMs(100);
    EXPECT_EQ(timerTicks, 2);
    EXPECT_EQ(ticks, 3);  // frames at 33.3, 66.7, 100
    root->removeChild(holder.get());
    rt.advanceMs(200);
    rt.pointerDown(5, 5);
    rt.pointerUp(5, 5);
    EXPECT_EQ(timerTicks, 2);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(stageUps, 0);
    EXPECT_FALSE(timer.running());
}

TEST_F(EngineTest, ClockFiresTimersInTimeOrderBetweenFrames) {
    ClipPtr root = makeRoot();
    rt.setRoot(root);
    std::vector<std::string> order;
    auto f1 = [&] { order.push_back("t50@" + std::to_string(static_cast<int>(rt.now()))); };
    auto f2 = [&] { order.push_back("t20@" + std::to_string(static_cast<int>(rt.now()))); };
    auto tick = [&] { order.push_back("frame@" + std::to_string(static_cast<int>(rt.now()))); };
    Timer a(rt, 50), b(rt, 20, 2);
    a.on(Ev::TimerTick, callable(&f1));
    b.on(Ev::TimerTick, callable(&f2));
    root->on(Ev::EnterFrame, callable(&tick));
    a.start();
    b.start();
    rt.advanceFrames(2);  // frames at 33.3 and 66.7
    EXPECT_EQ(order, (std::vector<std::string>{"t20@20", "frame@33", "t20@40", "t50@50", "frame@66"}));
    EXPECT_FALSE(b.running());  // its two repeats are done
    EXPECT_EQ(b.currentCount(), 2);
    order.clear();
    rt.advanceMs(40);  // up to 106.7: frame at 100, timer at 100 first
    EXPECT_EQ(order, (std::vector<std::string>{"t50@100", "frame@100"}));
    EXPECT_NEAR(rt.now(), 106.6667, 1e-3);
    root->off(Ev::EnterFrame, callable(&tick));
}

TEST_F(EngineTest, ServicesNotifyThroughTheLoopOnly) {
    auto ad = fakes.ads.createRewarded();
    int shown = 0;
    auto onShown = [&] { ++shown; };
    ad->on(Ev::AdShown, callable(&onShown));
    ad->load("unit");
    fakes.ads.lastRewarded()->finishLoad(true);
    fakes.ads.lastRewarded()->notify(Ev::AdShown);
    EXPECT_EQ(shown, 0);  // nothing inside the call
    rt.drain();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(fakes.ads.videoLoads, 1);
}

// Over a long run the fakes keep what is read of them (counts, the newest
// record, the open web view, the channels someone holds) and not every record.
TEST_F(EngineTest, FakesStaySmallOverLongRuns) {
    constexpr int kRounds = 5000;
    std::shared_ptr<WebView> open;
    std::shared_ptr<SoundChannel> held;
    std::shared_ptr<Sound> music = fakes.sound.load("bgm.mp3");
    ASSERT_TRUE(music);
    for (int i = 0; i < kRounds; ++i) {
        fakes.browser.openURL("https://example.com/" + std::to_string(i), "_self");
        fakes.ads.createInterstitial()->load(AdRequest{});
        fakes.ads.createRewarded()->load("unit");
        fakes.sound.load("bgm.mp3");
        auto ch = music->play(0);
        if (i == 7) held = ch;  // kept by its player; the rest are dropped
        if (open) open->dispose();
        open = fakes.web.create();
        if (i == 0) {
            fakes.web.create();  // one left open all along
        }
    }
    EXPECT_EQ(fakes.browser.count, kRounds);
    EXPECT_EQ(fakes.browser.urls.back(), "https://example.com/" + std::to_string(kRounds - 1));
    EXPECT_EQ(fakes.browser.windows.back(), "_self");
    EXPECT_LE(fakes.browser.urls.size(), kFakeHistory);
    EXPECT_LE(fakes.browser.windows.size(), kFakeHistory);

    EXPECT_EQ(fakes.ads.interLoads, kRounds);
    EXPECT_EQ(fakes.ads.videoLoads, kRounds);
    EXPECT_LE(fakes.ads.interstitials.size(), kFakeHistory);
    EXPECT_LE(fakes.ads.rewardeds.size(), kFakeHistory);
    EXPECT_EQ(fakes.ads.lastRewarded()->loads, 1);
    EXPECT_TRUE(fakes.ads.lastRewarded()->isLoading());

    EXPECT_LE(fakes.sound.loaded.size(), kFakeHistory);
    EXPECT_EQ(fakes.sound.plays, kRounds);
    EXPECT_LE(fakes.sound.channels.size(), 2u);
    EXPECT_EQ(fakes.sound.playingChannels(), 1);
    EXPECT_EQ(fakes.sound.playingChannel(), held);
    EXPECT_EQ(fakes.sound.lastChannel(), held);

    EXPECT_LE(fakes.web.views.size(), kFakeHistory + 1);
    EXPECT_EQ(fakes.web.openView(), open);
    open->dispose();
    ASSERT_NE(fakes.web.openView(), nullptr) << "the one open from the start";
    EXPECT_FALSE(fakes.web.openView()->disposed);
}

TEST_F(EngineTest, ReflectionReadsAndWritesNamedFields) {
    struct Fielded : Clip {
        std::int32_t btflag = 1;
        bool onflag = false;
        int calls = 0;
        Fielded() {
            expose("btflag", &btflag, true);
            expose("onflag", &onflag);
            exposeOp("add", [this] { ++calls; });
        }
    };
    auto f = std::make_shared<Fielded>();
    Value v;
    ASSERT_TRUE(f->getField("btflag", v));
    EXPECT_EQ(valueText(v), "1");
    EXPECT_TRUE(f->setField("btflag", Value{-123.7}));
    EXPECT_EQ(f->btflag, -123);  // cut toward zero
    EXPECT_TRUE(f->setField("btflag", Value{4294967297.0}));
    EXPECT_EQ(f->btflag, 1);  // wraps at 32 bits
    EXPECT_FALSE(f->setField("onflag", Value{true}));  // not writable from outside
    EXPECT_FALSE(f->getField("nothing", v));
    EXPECT_TRUE(f->callOp("add"));
    EXPECT_EQ(f->calls, 1);
    EXPECT_FALSE(f->callOp("wrs"));
}

namespace {
// Bounds found from scratch, with nothing cached: the shapes and children of the
// frame shown, composed down from the stage.
Rect freshLocal(const Clip& c) {
    Rect r;
    for (const Shape& s : c.shapes()) r = r.united(s.r);
    for (const Shape& s : c.extraShapes()) r = r.united(s.r);
    for (const auto& ch : c.children()) r = r.united(ch->localTransform().apply(freshLocal(*ch)));
    return r;
}
Transform freshToStage(const Clip* c) {
    return c ? c->localTransform().then(freshToStage(c->parent())) : Transform{};
}
Rect freshBounds(const Clip& c) { return freshToStage(c.parent()).apply(c.localTransform().apply(freshLocal(c))); }

void expectFresh(const Clip& c, const std::string& step) {
    Rect b = c.bounds(), f = freshBounds(c);
    EXPECT_TRUE(b.x == f.x && b.y == f.y && b.w == f.w && b.h == f.h)
        << step << ": " << c.name() << " cached " << b.x << "," << b.y << " " << b.w << "x" << b.h << ", fresh " << f.x
        << "," << f.y << " " << f.w << "x" << f.h;
    for (const auto& ch : c.children()) expectFresh(*ch, step);
}

// A pass that logs its frames in the shared order log.
class LoggedPass : public FramePass {
public:
    LoggedPass(Runtime& rt, std::vector<std::string>& order, std::string name)
        : FramePass(rt), order_(order), name_(std::move(name)) {}
    std::function<void()> during;
    std::size_t members = 3;

protected:
    void runFrame() override {
        order_.push_back(name_);
        if (during) during();
    }
    std::size_t memberCount() const override { return members; }

private:
    std::vector<std::string>& order_;
    std::string name_;
};
}  // namespace

// Every change that moves a clip's bounds on the stage, made to the clip, to a
// container or to something inside it, is seen by the next bounds() of every clip.
TEST_F(EngineTest, CachedBoundsFollowEveryChangeOfAClipItsContainersAndItsContent) {
    ClipPtr root = makeRoot();
    rt.setRoot(root);
    ClipPtr outer = rt.create("part");
    outer->setName("outer");
    root->addChild(outer);
    ClipPtr inner = rt.create("part");
    inner->setName("inner");
    inner->setPos(20, 30);
    outer->addChild(inner);
    ClipPtr loose = rt.create("btn");
    loose->setName("loose");
    expectFresh(*root, "start");

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"container moves", [&] { outer->setX(-7.25); }},
        {"container moves again", [&] { outer->setPos(13.5, -2); }},
        {"container scales", [&] { outer->setScale(2, 0.5); }},
        {"container mirrors", [&] { outer->setScale(-1, 1); }},
        {"clip moves", [&] { inner->setY(-40); }},
        {"clip scales", [&] { inner->setScale(3, 3); }},
        {"content shows a frame with another child", [&] { inner->gotoAndStop(2); }},
        {"a child of the content moves", [&] { inner->child("extra")->setX(300); }},
        {"content back to its first frame", [&] { inner->gotoAndStop(1); }},
        {"a shape is added", [&] { inner->extraShapes().push_back(box(-500, -500, 10, 10)); }},
        {"a shape is changed", [&] { inner->extraShapes().back().r = box(900, 0, 10, 10).r; }},
        {"a child is added", [&] { inner->addChild(loose); }},
        {"it moves inside", [&] { loose->setPos(-60, 5); }},
        {"it is taken to the root", [&] { root->addChildAt(loose, 0); }},
        {"the old container moves without it", [&] { inner->setX(1000); }},
        {"it is removed", [&] { root->removeChild(loose.get()); }},
        {"the root moves", [&] { root->setPos(1, 1); }},
    };
    for (const Step& s : steps) {
        // read everything first, so every cache is full before the change
        expectFresh(*root, std::string("before ") + s.what);
        s.change();
        expectFresh(*root, s.what);
        expectFresh(*loose, s.what);
    }
    // a removed clip's bounds are its own again
    EXPECT_EQ(loose->bounds().x, loose->localBounds().x - 60);
}

TEST_F(EngineTest, ChildrenAreFoundByTheirInternedNames) {
    ClipPtr root = makeRoot();
    ClipPtr a = rt.create("btn"), b = rt.create("btn");
    a->setName("twin");
    b->setName(std::string("tw") + "in");
    root->addChild(a);
    root->addChild(b);
    EXPECT_EQ(root->child("twin"), a.get());  // the first of that name
    EXPECT_EQ(root->child(Name("twin")), a.get());
    EXPECT_TRUE(a->internedName() == b->internedName());
    EXPECT_EQ(root->child("never a name of anything"), nullptr);
    EXPECT_FALSE(Name::find("never a name of anything").known());
    a->setName("other");
    EXPECT_EQ(root->child("twin"), b.get());
    EXPECT_EQ(root->child("other"), a.get());
    EXPECT_EQ(a->name(), "other");
    ClipPtr unnamed = rt.create("btn");
    root->addChild(unnamed);
    EXPECT_EQ(root->child(""), unnamed.get());
}

// A pass ticks where a listener registered when it started would: after the
// places taken before, before those taken after, not in the frame it starts in.
TEST_F(EngineTest, APassTicksInThePlaceItTookInTheFrameOrder) {
    ClipPtr root = makeRoot();
    rt.setRoot(root);
    ClipPtr a = rt.create("btn"), c = rt.create("btn");
    root->addChild(a);
    root->addChild(c);
    std::vector<std::string> order;
    auto tickA = [&] { order.push_back("a"); };
    auto tickC = [&] { order.push_back("c"); };
    a->on(Ev::EnterFrame, callable(&tickA, a.get()));
    LoggedPass p(rt, order, "p"), q(rt, order, "q");
    p.start();
    EXPECT_TRUE(p.standsLast());
    c->on(Ev::EnterFrame, callable(&tickC, c.get()));
    EXPECT_FALSE(p.standsLast());
    EXPECT_EQ(rt.tickListenerCount(), 2u + 3u);
    rt.advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "p", "c"}));

    // one started during a frame runs from the next; one stopped during it is skipped
    order.clear();
    p.during = [&] {
        q.start();
        p.during = nullptr;
    };
    rt.advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "p", "c"}));
    order.clear();
    rt.advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "p", "c", "q"}));
    order.clear();
    p.during = [&] { q.stop(); };
    rt.advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "p", "c"}));
    // a stopped pass started again takes a new place, at the end
    order.clear();
    p.during = nullptr;
    p.stop();
    p.start();
    rt.advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "p"}));
    a->off(Ev::EnterFrame, callable(&tickA, a.get()));
    c->off(Ev::EnterFrame, callable(&tickC, c.get()));
}

TEST(Library, ArtGivenAsAMakerIsMadeOnceWhenFirstNeeded) {
    FakeServices fakes;
    Runtime rt(fakes.services());
    Library& lib = rt.library();
    int made = 0, innerMade = 0;
    lib.setArt("outer", [&lib, &made, &innerMade] {
        ++made;
        // a maker may give the art of other classes, made or to be made
        lib.setArt("inner", [&innerMade] {
            ++innerMade;
            ClipArt a;
            a.frames.resize(2);
            a.frames[1].shapes = {box(0, 0, 4, 4)};
            return a;
        });
        ClipArt a;
        a.frames.resize(1);
        a.frames[0].children = {{"in", "inner", 5, 5}};
        return a;
    });
    EXPECT_TRUE(lib.hasArt("outer"));
    EXPECT_FALSE(lib.artMade("outer"));
    EXPECT_EQ(made, 0) << "asking whether it has art made it";
    EXPECT_FALSE(lib.hasArt("inner"));

    ClipPtr c = rt.create("outer");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(innerMade, 1) << "the child placed by the art was created with it";
    ASSERT_NE(c->child("in"), nullptr);
    EXPECT_EQ(c->child("in")->totalFrames(), 2);
    rt.create("outer");
    EXPECT_EQ(lib.art("outer"), lib.art("outer"));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(innerMade, 1);

    // the frames of two drawings never share an identity, nor do two makings of one class
    ASSERT_NE(lib.art("inner"), nullptr);
    const std::uint64_t first = lib.art("inner")->frames[0].id, second = lib.art("inner")->frames[1].id;
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(first, lib.art("outer")->frames[0].id);
    ClipArt again;
    again.frames.resize(1);
    lib.setArt("inner", again);
    EXPECT_NE(lib.art("inner")->frames[0].id, first);

    // made all at once, as tools ask
    lib.setArt("later", [] { return ClipArt{}; });
    EXPECT_FALSE(lib.artMade("later"));
    lib.makeAllArt();
    EXPECT_TRUE(lib.artMade("later"));
    EXPECT_EQ(lib.art("later")->frames.size(), 1u) << "art without frames has one empty frame";
}

namespace {

// The outline of a leaf, built step by step as the art builds its paths (with room to spare).
std::vector<PathOp> leaf(double x) {
    std::vector<PathOp> ops;
    ops.push_back({PathOp::Move, 0, 0, 0, 0, x, 0});
    ops.push_back({PathOp::Curve, x + 10, -5, x + 20, 5, x + 30, 0});
    ops.push_back({PathOp::Line, 0, 0, 0, 0, x + 15, 20});
    ops.push_back({PathOp::Line, 0, 0, 0, 0, x + 5, 10});
    ops.push_back({PathOp::Close});
    return ops;
}

Shape pathShape(std::vector<PathOp> ops, std::uint32_t argb) {
    Shape s;
    s.kind = ShapeKind::Path;
    s.path = std::move(ops);
    s.r = pathBounds(s.path);
    s.argb = argb;
    return s;
}

}  // namespace

TEST(Path, StepsAreTheSameOnlyBitForBit) {
    std::vector<PathOp> negativeZero = leaf(0), otherVerb = leaf(0), shorter = leaf(0);
    negativeZero[0].x = -0.0;
    otherVerb[2].verb = PathOp::Move;
    shorter.pop_back();
    const struct {
        const char* what;
        Path path;
        bool same;
    } cases[] = {
        {"the same steps made apart", leaf(0), true},
        {"-0 for 0", negativeZero, false},
        {"another verb", otherVerb, false},
        {"a step fewer", shorter, false},
        {"no steps", Path{}, false},
    };
    const Path reference = leaf(0);
    for (const auto& c : cases) {
        EXPECT_EQ(c.path == reference, c.same) << c.what;
        if (c.same) {
            EXPECT_EQ(c.path.hash(), reference.hash()) << c.what;
        }
        EXPECT_FALSE(c.path.sharesWith(reference)) << c.what << ": made apart, stored apart";
    }
    EXPECT_EQ(Path{} == Path(std::vector<PathOp>{}), true);
    EXPECT_EQ(Path(std::vector<PathOp>{}).data(), nullptr) << "no steps, nothing stored";
}

TEST(Library, IdenticalPathsAreStoredOnceAndChangingOneLeavesTheOthers) {
    Library lib;
    // one design in two colours, and the same leaf again in another class, made later
    ClipArt design;
    design.frames.resize(2);
    design.frames[0].shapes = {pathShape(leaf(0), 0xff3080ff), pathShape(leaf(40), 0xff3080ff)};
    design.frames[1].shapes = {pathShape(leaf(0), 0xffff8030), pathShape(leaf(40), 0xffff8030)};
    lib.setArt("design", std::move(design));
    lib.setArt("thumb", [] {
        ClipArt a;
        a.frames.resize(1);
        std::vector<PathOp> nearly = leaf(0);
        nearly[1].x1 = std::nextafter(nearly[1].x1, 100.0);
        a.frames[0].shapes = {pathShape(leaf(0), 0xff000000), pathShape(nearly, 0xff000000)};
        return a;
    });
    const std::vector<Shape>& blue = lib.art("design")->frames[0].shapes;
    const std::vector<Shape>& orange = lib.art("design")->frames[1].shapes;
    const std::vector<Shape>& thumb = lib.art("thumb")->frames[0].shapes;

    EXPECT_TRUE(blue[0].path.sharesWith(orange[0].path)) << "a design's colours";
    EXPECT_TRUE(blue[1].path.sharesWith(orange[1].path));
    EXPECT_TRUE(blue[0].path.sharesWith(thumb[0].path)) << "another class, made later";
    EXPECT_FALSE(blue[0].path.sharesWith(blue[1].path));
    EXPECT_FALSE(thumb[1].path.sharesWith(blue[0].path)) << "one control point a bit apart";
    EXPECT_EQ(lib.storedPaths(), 3u);
    // nothing of the steps lost or changed by storing them
    EXPECT_TRUE(thumb[0].path == Path(leaf(0)));
    EXPECT_TRUE(blue[1].path == Path(leaf(40)));

    // a holder's path changed (moved, as the art moves shapes into a box) is its own
    Shape moved = orange[0];
    moved.path = moved.path.transformed([](double& x, double& y) { x += 5, y *= 2; });
    EXPECT_EQ(moved.path[1].x, 35);
    EXPECT_EQ(moved.path[1].y2, 10);
    EXPECT_TRUE(blue[0].path == Path(leaf(0)));
    EXPECT_TRUE(orange[0].path == Path(leaf(0)));
    EXPECT_TRUE(thumb[0].path.sharesWith(blue[0].path));

    // art replaced takes away the paths nothing else draws, never one still held
    Path held = blue[1].path;
    ClipArt plain;
    plain.frames.resize(1);
    plain.frames[0].shapes = {pathShape(leaf(0), 0xff202020)};
    lib.setArt("design", plain);
    EXPECT_EQ(lib.storedPaths(), 3u) << "the second leaf is still held";
    EXPECT_TRUE(held == Path(leaf(40)));
    held = {};
    lib.setArt("design", plain);
    EXPECT_EQ(lib.storedPaths(), 2u) << "the second leaf went with the design";
    EXPECT_TRUE(lib.art("design")->frames[0].shapes[0].path.sharesWith(thumb[0].path));
}

TEST(Raster, TheSoftwareDrawerPaintsAClipsShapes) {
    FakeServices fakes;
    Runtime rt(fakes.services());
    ClipArt art;
    art.frames.resize(1);
    Shape s;
    s.r = {10, 10, 20, 20};
    s.argb = 0xffff0000;
    art.frames[0].shapes = {s};
    rt.library().setArt("red", art);
    ClipPtr c = rt.create("red");
    Bitmap b = makeBitmap(64, 48, 0xffffffff);
    fakes.drawer.draw(*c, b);
    EXPECT_EQ(b.pixels[15 * 64 + 15], 0xffff0000u);
    EXPECT_EQ(b.pixels[5 * 64 + 5], 0xffffffffu);
}
