// The shared wardrobe widgets (swipe strip, button row, free, lockable and
// design-tab buttons, unlock dialog) and the eye category, driven in-process on
// the real stage: the eye window `meWin` and its colour panels are the instances.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/scenario/runner.h"
#include "tests/unit/widget_fixture.h"
#include "wardrobe/widgets/dialog.h"
#include "wardrobe/widgets/strip.h"

namespace {

using widget_test::WidgetRun;

// A stage y that lies over no row: moves there are heard by no strip.
constexpr double kOffRow = 400;

// Moves the finger and tells whether that move ended the press of the row's
// pressed button. The button is shown pressed again first, so a btEnd() from
// the row's stbt() shows as its normal look. The button must not be chosen and
// the finger must stay over it.
bool moveEndsPress(WidgetRun& run, double x, double y) {
    // Without a slot for bt2Nm there is nothing to watch and the answer is false, so callers first
    // check that the press reached the button they mean.
    stage::SelectionButton* b = run.slot(run.row()->bt2Nm);
    if (!b) return false;
    b->btMc()->gotoAndStop(2);
    run.moveTo(x, y);
    // Frame 1 is also what an unchosen button shows at rest; only the gotoAndStop(2) above makes
    // it proof that this very move called btEnd(). A chosen button would go back to frame 2 and
    // hide the call.
    return WidgetRun::look(b) == 1;
}

// Counts the set onflag marks over slots 1 to slots(), so a test can show that no second button
// kept its mark; btNm alone holds just one number.
int markedSlots(const wardrobe::ButtonRow* row) {
    int n = 0;
    for (int k = 1; k <= row->slots(); ++k) {
        if (row->slot(k)->onflag) ++n;
    }
    return n;
}

// ==== swipe strip =====================================================================

// The open colour panel of eye design 1: bounds 0 and -200, seven colours.
struct StripTest : ::testing::Test {
    WidgetRun run;
    // Raw pointers into the open panel. They go stale when the panel is closed or replaced, so a
    // test that closes it keeps a shared pointer first.
    wardrobe::ColourPanel* p = nullptr;
    eng::Clip* row = nullptr;
    double y = 0;

    void SetUp() override { fresh(1); }
    // Opens a new panel and reads the pointers again, so counters, flags and row position from an
    // earlier loop pass cannot leak into the next case. The row is moved in x only, so y measured
    // here stays good for the whole case.
    void fresh(int design) {
        p = run.openPanel(design);
        ASSERT_NE(p, nullptr);
        run.frames(1);
        row = p->row();
        y = WidgetRun::cy(row);
    }
    // A drag of `distance` px that the row does not hear: the finger leaves the
    // row at once and is lifted away from it.
    void unheardDrag(double pressX, int distance) {
        // The strip hears the press and the release but no move in between, so the row stays put
        // while the drag distance is still taken. Pressing at 200 with distance 30 gives mmove 30
        // with the row where it was, which lets a test choose the start of a glide exactly.
        run.pressAt(pressX, y);
        run.moveTo(pressX, kOffRow);
        run.moveTo(pressX + distance, kOffRow);
        run.releaseAt(pressX + distance, kOffRow);
    }
};

// Follows one flick through all its phases: the drag, the glide toward mmd, the crossing of the
// bound at -200 and the spring back. Finger positions are cut to whole pixels before steps are
// taken, so 300.6 and 290.4 make a step of -10, not -10.2.
TEST_F(StripTest, FlickGlidesPastTheLowerBoundAndSpringsBackFromBelow) {
    ASSERT_EQ(p->bottm, -200);
    row->setX(-50);
    run.pressAt(300.6, y);
    EXPECT_EQ(p->clickX, 300);
    EXPECT_EQ(p->click2X, 300);
    ASSERT_EQ(run.row()->bt2Nm, 3);  // colour 3, locked and not chosen

    // A step of exactly -10 moves the row but leaves the press alone; the next one, from 290 to
    // 270, is -20 and ends it. The last step is -10 again, which shows that the decision is made
    // per step and not on the total.
    EXPECT_FALSE(moveEndsPress(run, 290.4, y));
    EXPECT_DOUBLE_EQ(row->x(), -60);
    EXPECT_TRUE(moveEndsPress(run, 270.2, y));
    EXPECT_DOUBLE_EQ(row->x(), -80);
    EXPECT_FALSE(moveEndsPress(run, 260.7, y));
    EXPECT_DOUBLE_EQ(row->x(), -90);

    // The hold timer ticks every 50 ms, so 151 ms is just past the third tick. Three ticks still
    // count as a short press, which the glide below needs.
    run.ms(151);
    EXPECT_EQ(p->mcount, 3);
    run.releaseAt(259.9, y);
    // 259 - 300 = -41. The target is the row's place plus 14 times that: -90 - 574 = -664, far
    // beyond the bound, so the row is sure to cross -200.
    EXPECT_EQ(p->mmove, -41);
    EXPECT_EQ(p->mmd, -664);
    EXPECT_DOUBLE_EQ(row->x(), -90);  // the glide starts with the next frame

    // While inside the bounds a frame takes off (x - mmd) / 30: from -90 that is 574 / 30 =
    // 19.1333, giving -109.1333. The seventh value, -211.2598, lies past -200; from there a frame
    // takes back a fifth of the excess: 11.2598 / 5 = 2.2520, giving -209.0078.
    const double expected[] = {-109.1333, -127.6289, -145.5079, -162.7910, -179.4980,
                               -195.6480, -211.2598, -209.0078, -207.2062};
    for (double e : expected) {
        run.frames(1);
        EXPECT_NEAR(row->x(), e, 1e-4);
    }
    EXPECT_TRUE(p->tp);
    // The excess shrinks to four fifths per frame, so it nears -200 without landing on it. After
    // these 60 frames about 0.00001 px is left, still enough for the strict comparisons.
    for (int f = 0; f < 60; ++f) {
        double before = row->x();
        run.frames(1);
        EXPECT_LT(row->x(), -200);
        EXPECT_GT(row->x(), before);
    }
    // the press on colour 3 was ended by the drag: its release opened nothing
    EXPECT_EQ(run.dialog(), nullptr);
}

// A tap and a tiny glide can come from the same touch: the finger drifts 2 px, too little to end
// the button's press, yet the release still sets a target of -100 + 14 * 2 = -72.
TEST_F(StripTest, TapOnAButtonChoosesItAndGlidesTowardFourteenTimesItsDrift) {
    row->setX(-100);
    run.pressAt(150.0, y);
    run.ms(101);
    EXPECT_EQ(p->mcount, 2);
    run.releaseAt(152.5, y);
    EXPECT_EQ(p->mmove, 2);
    EXPECT_EQ(p->mmd, -72);
    EXPECT_EQ(run.eyeColour()->i, 2);  // the tap chose colour 2

    // 28 px are left to the target and the divisor is 30, so the first frame moves 0.9333 px and
    // the second 27.0667 / 30 = 0.9022 px.
    run.frames(1);
    EXPECT_NEAR(row->x(), -99.0667, 1e-4);
    run.frames(1);
    EXPECT_NEAR(row->x(), -98.1644, 1e-4);
    run.frames(300);
    // The rest shrinks by a thirtieth per frame, so the row comes ever closer from the left and is
    // still short of -72 after 300 more frames.
    EXPECT_NEAR(row->x(), -72, 0.01);
    EXPECT_LT(row->x(), -72);
}

TEST_F(StripTest, OneMoveStepMovesTheRowAboveThreePxAndEndsThePressAboveTen) {
    struct Case {
        int step;
        bool moves;
        bool endsPress;
    };
    // The values sit on both sides of the two limits, in both directions: 3 and 4 for moving the
    // row, 10 and 11 for ending the press.
    const Case cases[] = {{3, false, false}, {-3, false, false}, {4, true, false},  {-4, true, false},
                          {10, true, false}, {-10, true, false}, {11, true, true},  {-11, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        // A release after a small step chooses colour 2. In the next pass that button would then
        // show frame 2 even after btEnd(), and moveEndsPress() could not see the end of the press,
        // so colour 1 is worn again before the panel is opened.
        run.wear(1, 1);  // colour 2 stays unchosen
        fresh(1);
        run.pressAt(200, y);
        ASSERT_EQ(run.row()->bt2Nm, 2);
        EXPECT_EQ(moveEndsPress(run, 200 + c.step, y), c.endsPress);
        EXPECT_DOUBLE_EQ(row->x(), c.moves ? c.step : 0);
        run.release();
    }
}

// A step is measured from the previous heard move, and that reference advances even when the row
// does not. From 200 to 215 the finger travels 15 px in steps of 3 and the row stays at 0;
// measured from the press, the second move would already be 6 px.
TEST_F(StripTest, SmallStepsDoNotAddUp) {
    run.pressAt(200, y);
    for (double x : {203.0, 206.0, 209.0, 212.0, 215.0, 212.0, 209.0}) {
        run.moveTo(x, y);
        EXPECT_DOUBLE_EQ(row->x(), 0) << x;
    }
    run.release();
}

// The glide runs strictly between the bounds and the spring strictly outside them, so at exactly 0
// or -200 neither has anything to do. tp is true here, which shows that the position and not the
// length of the press keeps the row still.
TEST_F(StripTest, ARowRestingExactlyOnABoundStaysThere) {
    for (double at : {0.0, -200.0}) {
        SCOPED_TRACE(at);
        fresh(1);
        row->setX(at);
        unheardDrag(200, 30);  // a short press: it would glide if it were inside
        run.frames(3);
        EXPECT_TRUE(p->tp);
        EXPECT_DOUBLE_EQ(row->x(), at);
    }
}

// The divisor is 30 below 120 px, 20 from 120 and 6 from 180, by the absolute distance. A longer
// drag therefore has both a farther target and a faster start.
TEST_F(StripTest, GlideDivisorFollowsTheWholeDragDistance) {
    // from -100, the first frame after the release moves by (x - mmd) / divisor
    struct Case {
        int drag;
        double firstFrame;
    };
    // For 119 the target is -100 + 1666, so the first frame moves 1666 / 30 = 55.5333 px to
    // -44.4667. For 120 it is 1680 / 20 = 84 px to -16, and for 180 it is 2520 / 6 = 420 px to
    // 320. That last step jumps over the bound, as no frame step is clipped.
    const Case cases[] = {{119, -44.4667},  {120, -16.0},  {179, 25.3},   {180, 320.0},
                          {-119, -155.5333}, {-120, -184.0}, {-179, -225.3}, {-180, -520.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("drag " + std::to_string(c.drag));
        fresh(1);
        row->setX(-100);
        unheardDrag(200, c.drag);
        EXPECT_EQ(p->mmove, c.drag);
        EXPECT_EQ(p->mmd, -100 + 14 * c.drag);
        // The release sets the target and leaves the row alone; the first step belongs to the next
        // frame.
        EXPECT_DOUBLE_EQ(row->x(), -100);
        run.frames(1);
        EXPECT_NEAR(row->x(), c.firstFrame, 1e-4);
    }
}

// The whole sum is cut, not the row position before it: -100.5 + 420 = 319.5 becomes 319, while
// cutting -100.5 first would give 320. The negative sum -520.5 becomes -520, which tells cutting
// apart from rounding down.
TEST_F(StripTest, GlideTargetIsCutTowardZero) {
    for (double at : {-100.5, -60.5}) {
        SCOPED_TRACE(at);
        fresh(1);
        row->setX(at);
        unheardDrag(200, -30);
        EXPECT_EQ(p->mmd, at == -100.5 ? -520 : -480);
        fresh(1);
        row->setX(at);
        unheardDrag(200, 30);
        EXPECT_EQ(p->mmd, at == -100.5 ? 319 : 359);
    }
}

// The last heard position stays at 100 while the finger is off the row, so coming back at 200
// counts as one step of 100. The row catches up from -100 to 0 and lies under the finger as it did
// at the press.
TEST_F(StripTest, MovesAwayFromTheRowAreNotHeardUntilTheFingerComesBack) {
    row->setX(-100);
    run.pressAt(100, y);
    ASSERT_EQ(run.row()->bt2Nm, 2);
    run.moveTo(100, kOffRow);
    run.moveTo(200, kOffRow);
    EXPECT_DOUBLE_EQ(row->x(), -100);
    // back over the row 100 px further right: one step of 100 px
    EXPECT_TRUE(moveEndsPress(run, 200, y));
    EXPECT_DOUBLE_EQ(row->x(), 0);
    run.release();
    // The distance is taken from the press at 100 to the release at 200, and the target would be
    // 1400.
    EXPECT_EQ(p->mmove, 100);
    // resting exactly on a bound counts as reached: no glide toward mmd
    run.frames(3);
    EXPECT_DOUBLE_EQ(row->x(), 0);
}

// The limit is on mcount at the release: 4 ticks still glide and 5 do not. The extra millisecond
// puts the wait safely past the last tick without reaching another.
TEST_F(StripTest, OnlyAPressOfAtMostFourTicksGlides) {
    for (int ticks : {4, 5}) {
        SCOPED_TRACE(std::to_string(ticks) + " ticks");
        fresh(1);
        row->setX(-100);
        run.pressAt(200, y);
        // Leaving the row ends the button's press as well, so the release is only a drag and
        // cannot choose a colour.
        run.moveTo(200, kOffRow);
        run.ms(50.0 * ticks + 1);
        EXPECT_EQ(p->mcount, ticks);
        run.releaseAt(230, kOffRow);
        run.frames(3);
        EXPECT_EQ(p->tp, ticks <= 4);
        if (ticks <= 4) {
            EXPECT_GT(row->x(), -100);
        } else {
            EXPECT_DOUBLE_EQ(row->x(), -100);
        }
    }
}

// tp governs the glide only. At 301 ms the press has six ticks and tp is false, yet a row left
// outside its bounds still returns by a fifth of the excess: 30 becomes 24 and -230 becomes -224.
TEST_F(StripTest, ALongPressReleasedBeyondABoundStillSpringsBack) {
    struct Case {
        double at, firstFrame;
    };
    for (const Case& c : {Case{30, 24}, Case{-230, -224}}) {
        SCOPED_TRACE(c.at);
        fresh(1);
        row->setX(c.at);
        run.pressAt(200, y);
        run.ms(301);
        run.release();
        run.frames(1);
        EXPECT_FALSE(p->tp);
        EXPECT_NEAR(row->x(), c.firstFrame, 1e-9);
    }
}

// After two frames the row is at about -72.47 on its way to 320. The new press must halt it at
// once, as a row that kept gliding under a resting finger would shift the buttons away from the
// touch.
TEST_F(StripTest, APressDuringAGlideStopsTheRowWhereItIsAndTheDragGoesOnFromThere) {
    row->setX(-100);
    unheardDrag(200, 30);
    run.frames(2);
    const double at = row->x();
    EXPECT_GT(at, -100);
    EXPECT_LT(at, 0);
    run.pressAt(300, y);
    run.frames(5);
    EXPECT_DOUBLE_EQ(row->x(), at);
    // The step is taken from the new press at 300, so the row moves by -20 from where it was
    // stopped, without a jump toward the old target.
    run.moveTo(280, y);
    EXPECT_DOUBLE_EQ(row->x(), at - 20);
    run.release();
}

// Design 24 has two colours that fit the strip, so both bounds are 0 and any other position is
// outside. Dragging is not blocked for such a row; the spring alone brings it home.
TEST_F(StripTest, ARowThatFitsFollowsTheFingerAndReturnsToZero) {
    for (int dir : {-1, 1}) {
        SCOPED_TRACE(dir);
        fresh(24);
        ASSERT_EQ(p->bottm, 0);
        run.press(run.slot(1));
        run.moveBy(15 * dir);
        run.moveBy(15 * dir);
        EXPECT_DOUBLE_EQ(row->x(), 30 * dir);
        run.release();
        run.frames(1);
        // One fifth of the 30 px is gone after the first frame. Eighty more leave well under a
        // millionth of a pixel times ten, far inside the tolerance.
        EXPECT_DOUBLE_EQ(row->x(), 24 * dir);
        run.frames(80);
        EXPECT_NEAR(row->x(), 0, 1e-4);
    }
    EXPECT_EQ(run.dialog(), nullptr);  // both drags ended the press on locked colour 1
}

// pause() stores the position in sx and puts the row at 0; resume() restores sx as a whole number.
// The fraction is lost on the way, so -123.7 comes back as -123.
TEST_F(StripTest, ReSetSavesTheRowCutTowardZeroAndSetUpPutsItBack) {
    row->setX(-123.7);
    p->pause();
    EXPECT_EQ(p->sx, -123);
    EXPECT_DOUBLE_EQ(row->x(), 0);

    // paused: a drag is not heard and no per-frame step runs
    row->setX(-50);
    run.pressAt(200, y);
    run.moveBy(-20);
    EXPECT_DOUBLE_EQ(row->x(), -50);
    run.release();
    run.frames(3);
    EXPECT_DOUBLE_EQ(row->x(), -50);

    // The row was put at -50 during the pause, and resume() ignores that: the saved sx wins. The
    // drag after it proves that the listeners are back too.
    p->resume();
    EXPECT_DOUBLE_EQ(row->x(), -123);
    run.pressAt(200, y);
    run.moveBy(-20);
    EXPECT_DOUBLE_EQ(row->x(), -143);
    run.release();
}

// A press owns one running timer, the one that counts mcount. Pausing in mid-press must stop it
// and forget the touch, or the later release would be taken as the end of a short drag and start a
// glide.
TEST_F(StripTest, ReSetDuringAPressStopsTheTimerAndDropsTheDrag) {
    const std::size_t timers = run.rt->runningTimerCount();
    run.pressAt(200, y);
    EXPECT_EQ(run.rt->runningTimerCount(), timers + 1);
    run.ms(101);
    EXPECT_EQ(p->mcount, 2);
    // Counted again right before the pause, so the difference of one is due to pause() alone.
    const std::size_t held = run.rt->runningTimerCount();
    p->pause();
    EXPECT_EQ(run.rt->runningTimerCount(), held - 1);
    run.ms(200);
    EXPECT_EQ(p->mcount, 2);
    run.moveBy(-20);
    EXPECT_DOUBLE_EQ(row->x(), 0);
    // the release is not heard either: nothing moves the row afterwards
    run.release();
    // -50 is inside the bounds, where a glide would show at once if the release had been heard.
    row->setX(-50);
    run.frames(3);
    EXPECT_DOUBLE_EQ(row->x(), -50);
}

// pause() has to drop the glide as well as the listeners. At -50 the old target of 320 would still
// pull the row to the right if any frame step were left.
TEST_F(StripTest, ReSetDuringAGlideStopsIt) {
    row->setX(-100);
    unheardDrag(200, 30);
    run.frames(1);
    p->pause();
    EXPECT_DOUBLE_EQ(row->x(), 0);
    row->setX(-50);
    run.frames(3);
    EXPECT_DOUBLE_EQ(row->x(), -50);
}

TEST_F(StripTest, RemovingThePanelStopsItsGlideAndEverythingInIt) {
    // wrs() takes the panel off the stage, and this pointer keeps it alive so that p, row and bt2
    // can still be read afterwards.
    eng::ClipPtr keep = p->shared_from_this();
    row->setX(-100);
    unheardDrag(200, 30);
    run.frames(2);
    const double at = row->x();
    stage::SelectionButton* bt2 = run.slot(2);
    ASSERT_TRUE(bt2->visible());
    run.eyes()->wrs();
    EXPECT_EQ(run.panel(), nullptr);
    run.frames(5);
    // The glide was at about -72.47 with a target of 320, so even one more frame step would show.
    EXPECT_DOUBLE_EQ(row->x(), at);
    // colour 2 would now overlap the left mask, but its mask tests no longer run
    row->setX(-200);
    run.frames(2);
    EXPECT_TRUE(bt2->visible());
    EXPECT_FALSE(bt2->lhit);
    EXPECT_EQ(p->sx, 0);  // removal does not pause the strip
}

// Removal in mid-press must end the hold timer and the release listener. mcount, clickUpX and
// mmove therefore keep their starting value 0, and the row stays where the drag left it.
TEST_F(StripTest, RemovingThePanelDropsADragInProgress) {
    eng::ClipPtr keep = p->shared_from_this();
    run.pressAt(200, y);
    run.moveBy(-20);
    EXPECT_DOUBLE_EQ(row->x(), -20);
    const std::size_t held = run.rt->runningTimerCount();
    run.eyes()->wrs();
    EXPECT_EQ(run.rt->runningTimerCount(), held - 1);
    run.moveBy(-20);
    run.ms(200);
    EXPECT_EQ(p->mcount, 0);
    run.release();
    EXPECT_EQ(p->clickUpX, 0);
    EXPECT_EQ(p->mmove, 0);
    run.frames(3);
    EXPECT_DOUBLE_EQ(row->x(), -20);
}

// A plain C++ cast from a double outside the int32 range is undefined, so the wrap needs a defined
// result of its own. 4294967301.5 is first cut to 4294967301 and then loses 2^32, leaving 5; one
// past either end of the range comes out at the other end.
TEST(StripToInt, CutsTowardZeroAndWrapsAt32Bits) {
    struct Case {
        double in;
        std::int32_t out;
    };
    const Case cases[] = {{300.6, 300},        {-123.7, -123},          {-0.9, 0},
                          {2147483648.0, -2147483647 - 1}, {4294967296.0 + 5.5, 5}, {-2147483649.0, 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(wardrobe::toInt32(c.in), c.out) << c.in;
}

// ==== button row ======================================================================

TEST(RowMarks, MarksTheWornColourOnlyInThePanelOfTheWornDesign) {
    // Colour 2 exists in both panels, so comparing the colour number alone would wrongly mark it
    // in the panel of design 1. The row has to compare the design too.
    WidgetRun run;
    run.wear(5, 2);
    run.openPanel(5);
    EXPECT_EQ(run.row()->btNm, 2);
    EXPECT_TRUE(run.slot(2)->onflag);
    EXPECT_EQ(WidgetRun::look(run.slot(2)), 2);
    EXPECT_EQ(markedSlots(run.row()), 1);

    run.openPanel(1);
    EXPECT_EQ(run.row()->btNm, 0);
    EXPECT_EQ(markedSlots(run.row()), 0);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(WidgetRun::look(run.slot(k)), 1) << k;

    // the first release in a row that marks nothing clears nothing and marks itself
    run.frames(1);
    // btNm is 0 here, so the release has no earlier button to clear and must cope with that before
    // it marks slot 2.
    run.tap(run.slot(2));
    EXPECT_EQ(run.row()->btNm, 2);
    EXPECT_EQ(markedSlots(run.row()), 1);
    EXPECT_TRUE(run.slot(2)->onflag);
}

TEST(RowMarks, AWornValueOutsideTheSlotsMarksNothing) {
    struct Case {
        int design, worn;
    };
    // a colour child can only show its own frames, so the stale value is written
    // where the row reads it
    for (const Case& c : {Case{1, 8}, Case{1, 0}, Case{24, 3}, Case{24, -1}}) {
        SCOPED_TRACE(std::to_string(c.design) + "/" + std::to_string(c.worn));
        WidgetRun run;
        run.wear(c.design, 1);
        run.eyeColour()->i = c.worn;
        run.openPanel(c.design);
        EXPECT_EQ(run.row()->btNm, 0);
        EXPECT_EQ(markedSlots(run.row()), 0);
    }
}

// reSet() takes the mark off the button but leaves the number, so a non-zero btNm does not prove
// that the slot is marked.
TEST(RowReSet, ClearsTheChosenMarkAndKeepsBtNm) {
    WidgetRun run;
    run.openPanel(1);
    ASSERT_EQ(run.row()->btNm, 1);
    run.row()->reSet();
    EXPECT_FALSE(run.slot(1)->onflag);
    EXPECT_EQ(WidgetRun::look(run.slot(1)), 1);
    EXPECT_EQ(run.row()->btNm, 1);
}

// bt2Nm is 0 until a button is touched, and stbt() must accept that. All slots are put on frame 2
// by hand, so ending the press of any unchosen one would show as frame 1.
TEST(RowStbt, BeforeAnyTouchDoesNothing) {
    WidgetRun run;
    run.openPanel(1);
    ASSERT_EQ(run.row()->bt2Nm, 0);
    for (int k = 1; k <= 7; ++k) run.slot(k)->btMc()->gotoAndStop(2);
    run.row()->stbt();
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(WidgetRun::look(run.slot(k)), 2) << k;
}

// bt2Nm still names the last touched button after its press is over, so the strip can call stbt()
// for a button that is no longer pressed. The call may then set the look from onflag, and must not
// choose or clear anything.
TEST(RowStbt, AfterThePressEndedItOnlyShowsTheLookAgain) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(1);
    run.tap(run.slot(2));
    ASSERT_EQ(run.row()->bt2Nm, 2);
    run.slot(2)->btMc()->gotoAndStop(1);
    run.row()->stbt();
    EXPECT_EQ(WidgetRun::look(run.slot(2)), 2);  // chosen
    EXPECT_EQ(run.eyeColour()->i, 2);
    EXPECT_EQ(run.row()->btNm, 2);
}

// The look after a cancelled press comes from the current onflag. Colour 1 started as chosen, so a
// button that remembered its look from opening would wrongly go back to frame 2. Both ways of
// cancelling are tried, the roll-out and the strip.
TEST(RowMarks, AButtonClearedByAnotherReleaseShowsItsNormalLookWhenCancelled) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(1);
    run.tap(run.slot(2));
    stage::SelectionButton* bt1 = run.slot(1);
    ASSERT_FALSE(bt1->onflag);
    const double y = WidgetRun::cy(bt1);

    run.press(bt1);
    run.moveTo(WidgetRun::cx(bt1), kOffRow);  // roll-out
    EXPECT_EQ(WidgetRun::look(bt1), 1);
    run.release();

    run.frames(1);
    run.pressAt(WidgetRun::cx(bt1), y);
    run.moveBy(11);  // ended by the strip
    EXPECT_EQ(WidgetRun::look(bt1), 1);
    run.release();
    EXPECT_EQ(run.row()->btNm, 2);
    EXPECT_EQ(run.eyeColour()->i, 2);
}

// ==== free selection button ================================================================

TEST(FreeButton, ReleaseClicksThenClearsTheRowThenMarksAndDresses) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(1);
    stage::SelectionButton* bt1 = run.slot(1);
    stage::SelectionButton* bt2 = run.slot(2);
    struct Seen {
        bool old, mine;
        int colour, btNm;
    };
    // The click sound is used as a probe: its callback runs in the middle of the release, and the
    // values it copies show what had already been done by then.
    std::vector<Seen> atClick;
    run.sound.onEffect = [&](std::string_view) {
        atClick.push_back({bt1->onflag, bt2->onflag, run.eyeColour()->i, run.row()->btNm});
    };
    run.press(bt2);
    EXPECT_EQ(WidgetRun::look(bt2), 2);
    EXPECT_EQ(run.row()->bt2Nm, 2);
    run.release();

    ASSERT_EQ(atClick.size(), 1u);
    // At the click the old mark, the worn colour and btNm are all unchanged. The clearing, marking
    // and dressing checked below therefore come after the sound.
    EXPECT_TRUE(atClick[0].old);
    EXPECT_FALSE(atClick[0].mine);
    EXPECT_EQ(atClick[0].colour, 1);
    EXPECT_EQ(atClick[0].btNm, 1);

    EXPECT_FALSE(bt1->onflag);
    EXPECT_EQ(WidgetRun::look(bt1), 1);
    EXPECT_TRUE(bt2->onflag);
    EXPECT_EQ(WidgetRun::look(bt2), 2);
    EXPECT_EQ(run.eyePart()->i, 1);
    EXPECT_EQ(run.eyeColour()->i, 2);
    EXPECT_EQ(run.row()->btNm, 2);
    // the press has ended: only touch begin is heard
    EXPECT_FALSE(bt2->btMc()->hasAny(eng::Ev::TouchEnd));
    EXPECT_FALSE(bt2->btMc()->hasAny(eng::Ev::TouchRollOut));
    EXPECT_TRUE(bt2->btMc()->hasAny(eng::Ev::TouchBegin));
}

// Here the button to clear and the button to mark are the same one. Clearing has to come first; in
// the other order the button would end up unmarked while still worn.
TEST(FreeButton, ReleasingTheChosenButtonAgainKeepsItChosenAndClicks) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(1);
    run.tap(run.slot(2));
    run.tap(run.slot(2));
    EXPECT_EQ(run.clicks(), 2);
    EXPECT_TRUE(run.slot(2)->onflag);
    EXPECT_EQ(WidgetRun::look(run.slot(2)), 2);
    EXPECT_EQ(run.row()->btNm, 2);
    EXPECT_EQ(run.eyeColour()->i, 2);
    EXPECT_EQ(markedSlots(run.row()), 1);
}

// The colour child belongs to the design frame that is showing. Setting the colour first would
// change the child of design 1, which the switch to design 2 then replaces.
TEST(FreeButton, DressesTheDesignFirstThenTheColourChildOfThatFrame) {
    WidgetRun run;
    const int hc = run.character()->hcsetCalls, body = run.character()->bodysetCalls;
    run.openPanel(2);
    run.frames(1);
    run.tap(run.slot(2));
    EXPECT_EQ(run.eyePart()->i, 2);
    EXPECT_EQ(run.eyeColour()->className(), "kyara.meMc.2.cv");
    EXPECT_EQ(run.eyeColour()->i, 2);
    // an eye choice re-applies neither hair colour nor skin
    EXPECT_EQ(run.character()->hcsetCalls, hc);
    EXPECT_EQ(run.character()->bodysetCalls, body);
}

TEST(FreeButton, RollOutEndsThePressWithoutAChoice) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(1);
    struct Case {
        int slot, lookAfter;
    };
    // Colour 2 is not chosen and falls back to frame 1; the chosen colour 1 returns to frame 2. In
    // neither case does the later lift count as a release.
    for (const Case& c : {Case{2, 1}, Case{1, 2}}) {  // colour 1 is chosen
        SCOPED_TRACE(c.slot);
        stage::SelectionButton* b = run.slot(c.slot);
        run.press(b);
        run.moveTo(WidgetRun::cx(b), kOffRow);
        EXPECT_EQ(WidgetRun::look(b), c.lookAfter);
        run.release();
        EXPECT_EQ(run.eyeColour()->i, 1);
        EXPECT_EQ(run.row()->btNm, 1);
        EXPECT_EQ(run.clicks(), 0);
        EXPECT_FALSE(b->btMc()->hasAny(eng::Ev::TouchEnd));
    }
}

// At exactly 10 px the row moves under the finger and the press survives, so the release still
// chooses. At 11 px the strip calls stbt(), and the button no longer listens for the release.
TEST(FreeButton, ADragStepOfMoreThanTenPxCancelsThePress) {
    for (int step : {10, -10, 11, -11}) {
        SCOPED_TRACE(step);
        WidgetRun run;
        run.openPanel(1);
        run.frames(1);
        stage::SelectionButton* bt2 = run.slot(2);
        run.press(bt2);
        run.moveBy(step);
        run.release();
        const bool chosen = step == 10 || step == -10;
        EXPECT_EQ(run.eyeColour()->i, chosen ? 2 : 1);
        EXPECT_EQ(bt2->onflag, chosen);
        EXPECT_EQ(WidgetRun::look(bt2), chosen ? 2 : 1);
        EXPECT_EQ(run.clicks(), chosen ? 1 : 0);
    }
}

// Each mask has its own flag, lhit and rhit. When one test hides the button the other stops, and
// it comes back once the button is clear, which is why the right mask can be tried only after the
// row has been back at 0.
TEST(FreeButton, HiddenUnderEitherMaskAndShownInTheFirstFrameClearOfIt) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(1);
    eng::Clip* row = run.row();
    stage::SelectionButton* bt1 = run.slot(1);
    auto shown = [&] { return bt1->visible() && bt1->mouseEnabled() && bt1->mouseChildren(); };
    auto hidden = [&] { return !bt1->visible() && !bt1->mouseEnabled() && !bt1->mouseChildren(); };
    ASSERT_TRUE(shown());

    row->setX(-50);  // colour 1 overlaps the left mask
    run.frames(2);
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(bt1->lhit);
    // its uncovered part takes no touch
    run.pressAt(60, WidgetRun::cy(row));
    EXPECT_EQ(WidgetRun::look(bt1), 2);  // still the chosen look, not pressed anew
    EXPECT_NE(run.row()->bt2Nm, 1);
    run.release();
    run.frames(1);

    row->setX(0);
    run.frames(1);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(bt1->lhit);

    row->setX(520);  // now the right mask: its test runs again
    run.frames(1);
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(bt1->rhit);

    row->setX(0);
    run.frames(1);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(bt1->rhit);
    EXPECT_TRUE(run.reaches(bt1));
}

// The two mask tests come back one frame apart: a button that jumps from under
// one mask to under the other is shown for the one frame in which only the test
// of the mask it left runs.
TEST(FreeButton, AJumpFromOneMaskToTheOtherShowsItForOneFrame) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(1);
    eng::Clip* row = run.row();
    stage::SelectionButton* bt1 = run.slot(1);
    struct Seen {
        bool visible, lhit, rhit;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&] { return Seen{bt1->visible(), bt1->lhit, bt1->rhit}; };
    const double underLeft = -50, underRight = 520;
    // The steps are one continuous run, and the state left by a frame decides which tests run in
    // the next. That is why the same x of 520 gives two results in a row: first shown by the left
    // test alone, then hidden once the right test is back.
    const std::vector<std::pair<double, Seen>> steps = {
        {underLeft, {false, true, false}},   // both tests: the left one hides it, ends the right one
        {underLeft, {false, true, false}},
        {underRight, {true, false, false}},  // the left test alone: clear, brings the right one back
        {underRight, {false, false, true}},  // both: the right one hides it, ends the left one
        {underLeft, {true, false, false}},   // the right test alone
        {underLeft, {false, true, false}},   // right, then left: hidden again
        {0, {true, false, false}},
    };
    int frame = 0;
    for (const auto& [x, want] : steps) {
        row->setX(x);
        run.frames(1);
        EXPECT_TRUE(seen() == want) << "frame " << frame << " at x " << x << ": visible " << bt1->visible()
                                    << " lhit " << bt1->lhit << " rhit " << bt1->rhit;
        // Touch and visibility change together, so the one frame in which the button is shown is
        // also one in which it takes a press.
        EXPECT_EQ(bt1->mouseEnabled(), bt1->visible());
        ++frame;
    }
}

// A button that leaves the stage stops testing, and put back it stays so: its
// tests ended with its removal, as listeners would, and its script does not run again.
TEST(FreeButton, RemovedItTestsNoMoreEvenWhenPutBack) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(1);
    eng::Clip* row = run.row();
    // The shared pointer keeps the button alive between removeChild() and addChildAt(); the row's
    // own reference is gone in that time.
    eng::ClipPtr bt1 = row->children().front();
    auto* b = dynamic_cast<stage::SelectionButton*>(bt1.get());
    ASSERT_NE(b, nullptr);
    const std::size_t ticking = run.rt->tickListenerCount();
    row->removeChild(b);
    EXPECT_EQ(run.rt->tickListenerCount(), ticking - 1);
    // At -50 colour 1 lies under the left mask, so a test that still ran would set lhit and hide
    // it.
    row->setX(-50);
    run.frames(1);
    EXPECT_FALSE(b->lhit);
    row->addChildAt(bt1, 0);
    run.frames(2);
    EXPECT_FALSE(b->lhit);
    EXPECT_TRUE(b->visible());
    EXPECT_EQ(run.rt->tickListenerCount(), ticking - 1);
    // the others go on being tested
    EXPECT_FALSE(run.slot(6)->visible());
}

// ==== lockable selection button ===============================================================

TEST(LockableButton, ReadsItsFlagOnlyWhileVisible) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(2);
    wardrobe::LockableButton* bt6 = run.lockable(6);  // under the right mask at x 0
    wardrobe::LockableButton* bt3 = run.lockable(3);
    ASSERT_FALSE(bt6->visible());
    ASSERT_TRUE(bt3->visible());
    // The opening frames may have read the flags already, so the counts are taken as a base and
    // only the growth is checked.
    const int hiddenReads = run.store.reads("me1c6");
    const int shownReads = run.store.reads("me1c3");
    run.frames(3);
    EXPECT_EQ(run.store.reads("me1c6"), hiddenReads);
    // Two mask tests in each of three frames make six reads.
    EXPECT_EQ(run.store.reads("me1c3"), shownReads + 6);  // both mask tests, every frame

    auto h = run.store.open(run.fakes.app.appId);
    h->set("me1c6", true);
    h->flush();
    run.frames(5);
    EXPECT_FALSE(bt6->unit);
    EXPECT_EQ(bt6->child("moveMc")->currentFrame(), 1);
    EXPECT_EQ(run.store.reads("me1c6"), hiddenReads);

    // Moving the row by -200 brings colour 6 clear of the right mask. The same frame must show the
    // button, read the stored flag and switch moveMc to its unlocked frame.
    run.row()->setX(-200);
    run.frames(1);
    EXPECT_TRUE(bt6->visible());
    EXPECT_TRUE(bt6->unit);
    EXPECT_EQ(bt6->child("moveMc")->currentFrame(), 2);
}

// On a store that counts its writes the button keeps the flag it read, and a key
// written through any handle is seen at the next frame.
TEST(LockableButton, AKeyWrittenThroughAnyHandleIsSeenAtTheNextFrame) {
    // Kept flags are quick but may go stale, so all three ways of changing the content are tried:
    // a handle sets the key, a handle clears it, and the content is written with no handle at all.
    WidgetRun run({}, false);
    run.openPanel(1);
    run.frames(1);
    wardrobe::LockableButton* bt3 = run.lockable(3);
    ASSERT_TRUE(bt3->visible());
    ASSERT_FALSE(bt3->unit);
    auto other = run.store.inner.open(run.fakes.app.appId);
    other->set("me1c3", true);
    // set() alone does not reach the button; the kept flag is renewed in the button's own frame
    // step.
    EXPECT_FALSE(bt3->unit);
    run.frames(1);
    EXPECT_TRUE(bt3->unit);
    EXPECT_EQ(bt3->child("moveMc")->currentFrame(), 2);
    other->set("me1c3", false);
    run.frames(1);
    EXPECT_FALSE(bt3->unit);
    EXPECT_EQ(bt3->child("moveMc")->currentFrame(), 1) << "the lock shows again";
    run.content()["me1c3"] = true;  // straight into the fake's content
    run.frames(1);
    EXPECT_TRUE(bt3->unit);
    EXPECT_EQ(bt3->child("moveMc")->currentFrame(), 2);
}

// A locked release does not choose. It leaves the design in btSet and the colour in cvSet, from
// which the dialog later builds the key, here me1c3.
TEST(LockableButton, LockedReleaseRecordsTheRequestAndOpensTheDialog) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(1);
    wardrobe::LockableButton* bt3 = run.lockable(3);
    ASSERT_FALSE(bt3->unit);
    EXPECT_EQ(bt3->child("moveMc")->currentFrame(), 1);
    run.tap(bt3);

    EXPECT_EQ(run.clicks(), 1);
    EXPECT_EQ(run.root->btSet, 1);
    EXPECT_EQ(run.root->cvSet, 3);
    ASSERT_NE(run.dialog(), nullptr);
    EXPECT_EQ(run.dialog()->className(), "kaiMe");
    // the character and the row's mark stay
    EXPECT_EQ(run.eyePart()->i, 1);
    EXPECT_EQ(run.eyeColour()->i, 1);
    EXPECT_EQ(run.row()->btNm, 1);
    EXPECT_TRUE(run.slot(1)->onflag);
    EXPECT_EQ(WidgetRun::look(run.slot(1)), 2);
    EXPECT_FALSE(bt3->onflag);
    EXPECT_EQ(WidgetRun::look(bt3), 1);
    // A lockable button listens on itself and not on its btMc, so the end of the press is checked
    // on bt3.
    EXPECT_FALSE(bt3->hasAny(eng::Ev::TouchEnd));
    // Opening the dialog is only a request; nothing is stored before a reward.
    EXPECT_TRUE(run.content().empty());
}

// The worn colour and the lock are independent. After the release the button has lost its mark
// while btNm and the character still say 3, so these three may disagree for as long as the panel
// stays open.
TEST(LockableButton, ALockedReleaseLeavesItUnchosenEvenWhenTheRowMarkedIt) {
    WidgetRun run;
    run.wear(1, 3);  // worn, yet locked on this store
    run.openPanel(1);
    run.frames(1);
    wardrobe::LockableButton* bt3 = run.lockable(3);
    ASSERT_TRUE(bt3->onflag);
    run.tap(bt3);
    EXPECT_NE(run.dialog(), nullptr);
    EXPECT_FALSE(bt3->onflag);
    EXPECT_EQ(WidgetRun::look(bt3), 1);
    EXPECT_EQ(run.row()->btNm, 3);  // the row is not touched
    EXPECT_EQ(run.eyeColour()->i, 3);
}

// The key is there before the panel opens, yet unit starts as false. A tap before the first frame
// would thus treat the button as locked, which is why the test runs a frame first.
TEST(LockableButton, UnlockedReleaseDressesAndMarks) {
    WidgetRun run;
    run.content()["me1c3"] = true;
    run.openPanel(1);
    wardrobe::LockableButton* bt3 = run.lockable(3);
    // the script of frame 1 does not read the flag; the first mask test does
    EXPECT_FALSE(bt3->unit);
    EXPECT_EQ(run.store.reads("me1c3"), 0);
    run.frames(1);
    EXPECT_TRUE(bt3->unit);
    EXPECT_EQ(bt3->child("moveMc")->currentFrame(), 2);
    run.tap(bt3);
    EXPECT_EQ(run.dialog(), nullptr);
    EXPECT_EQ(run.eyePart()->i, 1);
    EXPECT_EQ(run.eyeColour()->i, 3);
    EXPECT_EQ(run.row()->btNm, 3);
    EXPECT_TRUE(bt3->onflag);
    EXPECT_FALSE(run.slot(1)->onflag);
    EXPECT_EQ(run.clicks(), 1);
}

// The stored value counts and not the mere presence of the key, so a key with false opens the
// dialog just like a missing one.
TEST(LockableButton, AKeyStoredAsFalseIsLocked) {
    WidgetRun run;
    run.content()["me1c3"] = false;
    run.openPanel(1);
    run.frames(1);
    EXPECT_FALSE(run.lockable(3)->unit);
    run.tap(run.lockable(3));
    EXPECT_NE(run.dialog(), nullptr);
    EXPECT_EQ(run.eyeColour()->i, 1);
}

TEST(LockableButton, APressAnywhereOnTheButtonCountsAndARollOutOffItEndsIt) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(1);
    wardrobe::LockableButton* bt3 = run.lockable(3);
    eng::Clip* lock = bt3->child("moveMc");
    // The touch lands on the lock picture, a child of the button, and must still press the whole
    // button. Moving between its children is no roll-out; only leaving the button altogether is.
    run.press(lock);
    EXPECT_EQ(WidgetRun::look(bt3), 2);
    EXPECT_EQ(run.row()->bt2Nm, 3);
    // from the lock onto the look is still the button
    run.moveTo(WidgetRun::cx(lock), bt3->bounds().y + 10);
    EXPECT_EQ(WidgetRun::look(bt3), 2);
    run.moveTo(WidgetRun::cx(lock), kOffRow);
    EXPECT_EQ(WidgetRun::look(bt3), 1);
    run.release();
    EXPECT_EQ(run.dialog(), nullptr);
    EXPECT_EQ(run.clicks(), 0);
}

// ==== design-tab buttons ===================================================================

TEST(DesignTab, ReleaseMarksTheTabWritesBtflagAndOpensThePanel) {
    WidgetRun run;
    wardrobe::OneLevelWindow* w = run.openEyes();
    run.frames(1);
    ASSERT_EQ(w->btflag, 1);
    // No panel is open yet, so the one found after the tap must come from it.
    ASSERT_EQ(w->mc, nullptr);
    ASSERT_TRUE(run.tab(1)->onflag);  // the worn design
    run.tap(run.tab(5));
    EXPECT_FALSE(run.tab(1)->onflag);
    EXPECT_EQ(WidgetRun::look(run.tab(1)), 1);
    EXPECT_TRUE(run.tab(5)->onflag);
    EXPECT_EQ(WidgetRun::look(run.tab(5)), 2);
    EXPECT_EQ(w->btflag, 5);
    ASSERT_NE(run.panel(), nullptr);
    EXPECT_EQ(run.panel()->className(), "me5c");
    EXPECT_DOUBLE_EQ(run.panel()->x(), 0);
    EXPECT_DOUBLE_EQ(run.panel()->y(), 0);
    EXPECT_EQ(WidgetRun::rowOf(w)->btNm, 5);
    EXPECT_EQ(run.eyePart()->i, 1);
    EXPECT_EQ(run.eyeColour()->i, 1);
    EXPECT_EQ(run.clicks(), 1);
}

// Both cancels have to act before the release, because btflag, the mark and the panel all change
// there. A step of 11 px is the smallest that the strip takes as a drag.
TEST(DesignTab, ACancelledPressOpensNothing) {
    for (bool byDrag : {false, true}) {
        SCOPED_TRACE(byDrag ? "drag" : "roll-out");
        WidgetRun run;
        wardrobe::OneLevelWindow* w = run.openEyes();
        run.frames(1);
        wardrobe::DesignTab* t5 = run.tab(5);
        run.press(t5);
        if (byDrag) {
            run.moveBy(-11);
        } else {
            run.moveTo(WidgetRun::cx(t5), kOffRow);
        }
        run.release();
        EXPECT_EQ(w->btflag, 1);
        EXPECT_EQ(w->mc, nullptr);
        EXPECT_FALSE(t5->onflag);
        EXPECT_EQ(WidgetRun::rowOf(w)->btNm, 1);
    }
}

// Closing a panel clears w->mc and nothing else in the window. The tab row still shows which
// design was looked at last, even though design 1 is the one worn.
TEST(DesignTab, StaysChosenAfterItsPanelCloses) {
    WidgetRun run;
    wardrobe::OneLevelWindow* w = run.openEyes();
    run.frames(1);
    run.tap(run.tab(5));
    run.frames(1);
    eng::Clip* close = run.panel()->child("hitMc");
    ASSERT_TRUE(run.reaches(close));
    run.tap(close);
    EXPECT_EQ(w->mc, nullptr);
    EXPECT_TRUE(run.tab(5)->onflag);
    EXPECT_EQ(WidgetRun::look(run.tab(5)), 2);
    EXPECT_EQ(WidgetRun::rowOf(w)->btNm, 5);
    EXPECT_EQ(w->btflag, 5);
}

// ==== unlock dialog ========================================================================

// The eye dialog, opened by locked colour 3 of design 1 while no video is ready.
struct DialogTest : ::testing::Test {
    WidgetRun run;
    wardrobe::UnlockDialog* d = nullptr;
    // A child inside the dialog, held as a raw pointer; it is good for as long as the dialog
    // object lives.
    eng::Clip* watch = nullptr;

    void SetUp() override {
        run.openPanel(1);
        run.frames(1);
        run.tap(run.lockable(3));
        d = dynamic_cast<wardrobe::UnlockDialog*>(run.dialog());
        ASSERT_NE(d, nullptr);
        watch = d->child("mMc")->child("moveBtn");
        ASSERT_NE(watch, nullptr);
    }
    eng::Clip* item() const { return d->child("mMc"); }
    int watchLook() const { return watch->child("btMc")->currentFrame(); }
    // The button is live when it listens for a touch. Its faint look is set along with this, but
    // the listener is what decides whether a tap does anything.
    bool live() const { return watch->hasAny(eng::Ev::TouchBegin); }
    // a ready video, the watch button live, and the video started from it
    void startVideo() {
        run.videoReady();
        // rflag alone does not arm the button; the dialog's frame step sees it and adds the
        // listener, so the tap needs this frame first.
        run.frames(1);
        run.tap(watch);
        ASSERT_EQ(run.ads.videoShows, 1);
        run.videoSays(eng::Ev::AdShown);
    }
};

// The dialog polls rflag once per frame. Setting it changes nothing at once, and clearing it later
// takes the listener away again.
TEST_F(DialogTest, WatchButtonFollowsRflagFromTheNextFrame) {
    EXPECT_FALSE(run.main()->rflag);
    run.frames(1);
    EXPECT_DOUBLE_EQ(watch->alpha(), 0.3);
    EXPECT_FALSE(live());
    run.tap(watch);  // faint: heard by nobody
    EXPECT_EQ(run.ads.videoShows, 0);
    EXPECT_EQ(watchLook(), 1);

    run.videoReady();
    EXPECT_TRUE(run.main()->rflag);
    EXPECT_DOUBLE_EQ(watch->alpha(), 0.3);
    run.frames(1);
    EXPECT_DOUBLE_EQ(watch->alpha(), 1.0);
    EXPECT_EQ(watch->listenerCount(eng::Ev::TouchBegin), 1u);
    // The frame step runs on with rflag still true, and it must not add its listener again, or one
    // touch would be handled several times.
    run.frames(2);
    EXPECT_EQ(watch->listenerCount(eng::Ev::TouchBegin), 1u);

    run.main()->rflag = false;
    run.frames(1);
    EXPECT_DOUBLE_EQ(watch->alpha(), 0.3);
    EXPECT_FALSE(live());
}

// Even when the video was ready before the dialog opened, the button starts without a listener and
// waits for the first frame step. A tap in between must do nothing rather than be remembered.
TEST(DialogOpening, AReadyVideoMakesTheWatchButtonLiveOnlyFromTheFirstTick) {
    WidgetRun run;
    run.videoReady();
    run.openPanel(1);
    run.frames(1);
    run.tap(run.lockable(3));
    ASSERT_NE(run.dialog(), nullptr);
    eng::Clip* watch = run.dialog()->child("mMc")->child("moveBtn");
    EXPECT_FALSE(watch->hasAny(eng::Ev::TouchBegin));
    run.tap(watch);
    EXPECT_EQ(run.ads.videoShows, 0);
    run.frames(1);
    run.tap(watch);
    EXPECT_EQ(run.ads.videoShows, 1);
}

// Unlike the selection buttons, the watch button keeps its press when the finger rolls out. Frame
// 3 is only a look: a lift outside starts nothing, but a lift after coming back starts the video.
TEST_F(DialogTest, WatchButtonFramesAndARollOutThatComesBack) {
    run.videoReady();
    run.frames(1);
    const double wx = WidgetRun::cx(watch), wy = WidgetRun::cy(watch);
    run.pressAt(wx, wy);
    EXPECT_EQ(watchLook(), 2);
    run.moveTo(wx, 400);
    EXPECT_EQ(watchLook(), 3);
    run.releaseAt(wx, 400);
    EXPECT_EQ(run.ads.videoShows, 0);

    run.pressAt(wx, wy);
    run.moveTo(wx, 400);
    EXPECT_EQ(watchLook(), 3);
    run.moveTo(wx, wy);
    EXPECT_EQ(watchLook(), 3);  // nothing shows frame 1 or 2 again
    // The tap that opened the dialog has clicked already, so only the growth is compared.
    const int clicks = run.clicks();
    run.release();
    EXPECT_EQ(run.ads.videoShows, 1);
    EXPECT_EQ(run.clicks(), clicks + 1);
    EXPECT_EQ(watchLook(), 3);
    EXPECT_FALSE(watch->hasAny(eng::Ev::TouchEnd));
}

// The reward and the dismissal do separate jobs. The reward stores the key and sets eflag; the
// dismissal reads eflag to pick the result frame, hides the watch button and asks for the next
// video.
TEST_F(DialogTest, RewardThenDismissalStoresAndShowsTheUnlock) {
    startVideo();
    const int rewreq = run.main()->rewreqCalls;
    wardrobe::LockableButton* bt3 = run.lockable(3);
    run.videoSays(eng::Ev::AdReward);
    EXPECT_TRUE(d->eflag);
    EXPECT_TRUE(run.content()["me1c3"]);
    EXPECT_EQ(run.store.inner.durable(run.fakes.app.appId).count("me1c3"), 1u);
    // the one guarded refresh: the open panel's button, without waiting for a frame
    EXPECT_TRUE(bt3->unit);
    EXPECT_EQ(bt3->child("moveMc")->currentFrame(), 2);
    EXPECT_EQ(item()->currentFrame(), 1);

    run.videoSays(eng::Ev::AdDismissed);
    EXPECT_EQ(item()->currentFrame(), 2);
    EXPECT_FALSE(watch->visible());
    EXPECT_FALSE(run.main()->rflag);
    EXPECT_EQ(run.main()->rewreqCalls, rewreq + 1);

    // a second reward for the same request stores the same key again
    run.videoSays(eng::Ev::AdReward);
    EXPECT_TRUE(run.content()["me1c3"]);
    EXPECT_EQ(run.content().size(), 1u);
    EXPECT_EQ(item()->currentFrame(), 2);
}

// Without eflag at the dismissal the dialog shows frame 3. A reward that comes after it must still
// be honoured in the store and on the button, although the frame already shown is not changed any
// more.
TEST_F(DialogTest, DismissalBeforeTheRewardShowsNotUnlockedAndTheRewardStillStores) {
    startVideo();
    const int rewreq = run.main()->rewreqCalls;
    run.videoSays(eng::Ev::AdDismissed);
    EXPECT_EQ(item()->currentFrame(), 3);
    EXPECT_TRUE(run.content().empty());
    EXPECT_FALSE(run.main()->rflag);
    EXPECT_EQ(run.main()->rewreqCalls, rewreq + 1);

    run.videoSays(eng::Ev::AdReward);
    EXPECT_TRUE(run.content()["me1c3"]);
    EXPECT_TRUE(run.lockable(3)->unit);
    EXPECT_EQ(item()->currentFrame(), 3);
}

// A failure to show is no outcome: the dialog stays on frame 1 and the button can be used again,
// so a second tap asks for the video once more and nothing is stored.
TEST_F(DialogTest, FailureToShowKeepsTheOfferLive) {
    startVideo();
    run.videoSays(eng::Ev::AdFailedToShow);
    run.frames(1);
    EXPECT_EQ(item()->currentFrame(), 1);
    EXPECT_TRUE(watch->visible());
    EXPECT_TRUE(live());
    run.tap(watch);
    EXPECT_EQ(run.ads.videoShows, 2);
    EXPECT_TRUE(run.content().empty());
}

TEST_F(DialogTest, AfterAnOutcomeAReadyVideoCannotBeStartedAgain) {
    startVideo();
    run.videoSays(eng::Ev::AdDismissed);
    run.videoReady();  // the stage loads the next one after every dismissal
    // Makes sure that rflag is back, so the button stays dead because the offer is over and not
    // for want of a video.
    ASSERT_TRUE(run.main()->rflag);
    run.frames(1);
    EXPECT_FALSE(watch->visible());
    run.pressAt(WidgetRun::cx(watch), WidgetRun::cy(watch));
    run.release();
    EXPECT_EQ(run.ads.videoShows, 1);
}

TEST_F(DialogTest, IsModalWhileOpen) {
    // A second meAdd while the dialog is open is accepted as a call but opens nothing, so one
    // dialog remains and d stays valid.
    EXPECT_TRUE(run.main()->callOp("meAdd"));
    EXPECT_EQ(run.dialog(), d);
    EXPECT_EQ(WidgetRun::count(run.root.get(), "kaiMe"), 1u);
    EXPECT_FALSE(run.reaches(run.slot(2)));
    EXPECT_FALSE(run.reaches(run.tab(2)));
    EXPECT_FALSE(run.reaches(run.panel()->child("hitMc")));
    run.tap(run.slot(2));
    EXPECT_EQ(run.eyeColour()->i, 1);
    // Had the tap reached slot 2, bt2Nm would now be 2. It still holds 3 from the press that
    // opened the dialog, and the pending request is unchanged, so the reward goes to the right
    // colour.
    EXPECT_EQ(run.row()->bt2Nm, 3);
    EXPECT_EQ(run.root->btSet, 1);
    EXPECT_EQ(run.root->cvSet, 3);
    EXPECT_TRUE(run.reaches(d->child("hitMc")));
}

// The store is written from btSet and cvSet and does not depend on the panel. The refresh must
// first see that a panel is open and that it shows the same design; otherwise slot 3 of design 2
// would be taken for the unlocked one.
TEST_F(DialogTest, RefreshSkipsWhenThePanelIsGoneOrOfAnotherDesign) {
    startVideo();
    run.eyes()->wrs();
    run.videoSays(eng::Ev::AdReward);
    EXPECT_TRUE(run.content()["me1c3"]);

    // a panel of another design: its colour 3 is not the unlocked one
    run.openPanel(2);
    run.content()["me2c3"] = true;  // read only if something wrongly refreshes it
    run.videoSays(eng::Ev::AdReward);
    // No frame has run since the panel opened, so unit could be true only through a refresh.
    EXPECT_FALSE(run.lockable(3)->unit);
    run.videoSays(eng::Ev::AdDismissed);
    EXPECT_EQ(item()->currentFrame(), 2);
}

TEST_F(DialogTest, CloseRemovesItsSevenListenersBeforeTheStageRemovesIt) {
    run.videoReady();
    run.frames(1);
    ASSERT_TRUE(live());
    // The dialog is looked at again while it is being closed, so it is kept alive here past its
    // removal from the stage.
    eng::ClipPtr keep = d->shared_from_this();
    eng::Clip* hit = d->child("hitMc");
    eng::RewardedVideoAd& ad = *run.ads.video;
    EXPECT_EQ(ad.listenerCount(eng::Ev::AdReward), 1u);
    EXPECT_EQ(ad.listenerCount(eng::Ev::AdShown), 1u);
    EXPECT_EQ(ad.listenerCount(eng::Ev::AdFailedToShow), 1u);
    EXPECT_EQ(ad.listenerCount(eng::Ev::AdDismissed), 2u);  // the stage's own and the dialog's

    const int re2Set = run.main()->re2SetCalls;
    struct Change {
        eng::Ev ev;
        int re2Set;
        bool ticking, watchLive, closeArmed;
    };
    std::vector<Change> changes;
    // The hook runs at every listener change on the ad and notes what else is still attached. This
    // makes the order inside the close visible, which the end state alone could not show.
    run.ads.video->onListeners = [&](eng::Ev ev) {
        changes.push_back({ev, run.main()->re2SetCalls, d->hasAny(eng::Ev::EnterFrame),
                           watch->hasAny(eng::Ev::TouchBegin), hit->hasAny(eng::Ev::TouchBegin)});
    };
    run.tap(hit);
    run.ads.video->onListeners = nullptr;

    // The four ad events plus the frame step, the watch button and the close area make the seven.
    // Four changes mean that each ad listener was removed once and none was added again.
    ASSERT_EQ(changes.size(), 4u);
    std::set<eng::Ev> removed;
    for (const Change& c : changes) {
        removed.insert(c.ev);
        // The stage's removal, counted by re2SetCalls, had not begun at any of the four changes,
        // and the other three listeners were already gone. The order among the four themselves is
        // left free by using a set.
        EXPECT_EQ(c.re2Set, re2Set) << eng::evName(c.ev);
        EXPECT_FALSE(c.ticking);
        EXPECT_FALSE(c.watchLive);
        EXPECT_FALSE(c.closeArmed);
    }
    EXPECT_EQ(removed, (std::set<eng::Ev>{eng::Ev::AdReward, eng::Ev::AdShown, eng::Ev::AdFailedToShow,
                                          eng::Ev::AdDismissed}));
    EXPECT_EQ(run.main()->re2SetCalls, re2Set + 1);
    EXPECT_EQ(run.dialog(), nullptr);
    EXPECT_EQ(ad.listenerCount(eng::Ev::AdReward), 0u);
    // The remaining one belongs to the stage, which still needs the dismissal to load the next
    // video; the close must not clear the event as a whole.
    EXPECT_EQ(ad.listenerCount(eng::Ev::AdDismissed), 1u);
    EXPECT_TRUE(run.content().empty());
    // the panel under it takes touches again
    EXPECT_TRUE(run.reaches(run.slot(2)));
    // a reward nobody listens for stores nothing
    run.videoSays(eng::Ev::AdReward);
    EXPECT_TRUE(run.content().empty());
}

// ==== eye category ==========================================================================

// The eye unlock keys by the rule: designs 1-9 lock colours 3-7, 10-23 all
// seven, 24 its two; key me<d>c<c>, stored by kaiMe.
// Whether a key has the eye form: "me", digits, "c", digits.
bool eyeLooking(const std::string& key) {
    auto digits = [&](std::size_t from, std::size_t to) {
        // An empty range is refused, so "mec3" fails for want of a design number. In "me12c3" the
        // c is at 4 and the two ranges hold "12" and "3"; a second c, as in "me1c3c4", falls into
        // the last range and fails.
        if (from >= to) return false;
        for (std::size_t i = from; i < to; ++i) {
            if (key[i] < '0' || key[i] > '9') return false;
        }
        return true;
    };
    if (key.rfind("me", 0) != 0) return false;
    std::size_t c = key.find('c', 2);
    return c != std::string::npos && digits(2, c) && digits(c + 1, key.size());
}

// Built from the rule alone, without asking the program, so it can serve as the expected value: 9
// * 5 + 14 * 7 + 2 = 145 keys.
std::set<std::string> eyeKeysByRule() {
    std::set<std::string> keys;
    for (int d = 1; d <= 24; ++d) {
        const int from = d <= 9 ? 3 : 1, to = d == 24 ? 2 : 7;
        for (int c = from; c <= to; ++c) keys.insert("me" + std::to_string(d) + "c" + std::to_string(c));
    }
    return keys;
}

// Compares in both directions. The lines of kaiMe must be exactly the rule, and a key of the eye
// form must not turn up under another dialog, where it would be unlocked by the wrong request.
TEST(EyeCategoryKeys, KeysCommandListsExactlyTheKeysOfTheRule) {
    std::ostringstream out, err;
    ASSERT_EQ(scn::runScenario("keys\n", scn::RunOptions{}, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string key, dialog;
    std::set<std::string> byDialog, eyeShaped;
    int kaiMeLines = 0;
    while (lines >> key >> dialog) {
        if (dialog == "kaiMe") {
            ++kaiMeLines;
            byDialog.insert(key);
        }
        if (eyeLooking(key)) eyeShaped.insert(key + " " + dialog);
    }
    const std::set<std::string> rule = eyeKeysByRule();
    ASSERT_EQ(rule.size(), 145u);
    EXPECT_EQ(byDialog, rule);
    // A set hides duplicates, so the plain line count shows that no key is listed twice.
    EXPECT_EQ(kaiMeLines, 145);
    std::set<std::string> ruleLines;
    for (const std::string& k : rule) ruleLines.insert(k + " kaiMe");
    EXPECT_EQ(eyeShaped, ruleLines);
}

// Walks through all designs in one run, so it also shows that each panel replaces the one before.
// Bounds, slot counts, numbers and keys are compared with the rule.
TEST(EyeCategoryTable, EveryDesignOpensItsPanelWithItsBoundAndButtons) {
    WidgetRun run;
    wardrobe::OneLevelWindow* w = run.openEyes();
    EXPECT_EQ(w->bottm, -330);
    EXPECT_EQ(w->btflag, 1);
    EXPECT_EQ(w->mc, nullptr);
    wardrobe::ButtonRow* tabs = WidgetRun::rowOf(w);
    ASSERT_EQ(tabs->slots(), 24);
    EXPECT_EQ(tabs->child("bt25"), nullptr);
    for (int k = 1; k <= 24; ++k) EXPECT_EQ(run.tab(k)->num, k);

    const std::set<std::string> keys = eyeKeysByRule();
    for (int d = 1; d <= 24; ++d) {
        SCOPED_TRACE("design " + std::to_string(d));
        wardrobe::ColourPanel* p = run.openPanel(d);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->className(), "me" + std::to_string(d) + "c");
        EXPECT_EQ(p->bottm, d == 24 ? 0 : -200);
        EXPECT_EQ(p->top, 0);
        const int colours = d == 24 ? 2 : 7;
        ASSERT_EQ(run.row()->slots(), colours);
        // The name one past the last slot must be free, or the row would have a button that
        // slots() does not count.
        EXPECT_EQ(run.row()->child("bt" + std::to_string(colours + 1)), nullptr);
        for (int c = 1; c <= colours; ++c) {
            SCOPED_TRACE("colour " + std::to_string(c));
            wardrobe::FreeButton* b = run.colour(c);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->nb, d);
            EXPECT_EQ(b->num, c);
            const std::string key = "me" + std::to_string(d) + "c" + std::to_string(c);
            wardrobe::LockableButton* l = run.lockable(c);
            // The class of the button must agree with the rule: a colour with a key is lockable
            // and builds that same key, and one without a key is a plain free button.
            if (keys.count(key)) {
                ASSERT_NE(l, nullptr);
                EXPECT_EQ(l->key(), key);
            } else {
                EXPECT_EQ(l, nullptr);
            }
        }
    }
    // tab numbers without a panel open nothing and leave the open one
    for (int bad : {0, 25}) {
        // 0 and 25 lie just outside the tabs. The open panel, left by the last pass of the loop,
        // is me24c and must survive both calls to add().
        w->btflag = bad;
        w->add();
        ASSERT_NE(run.panel(), nullptr);
        EXPECT_EQ(run.panel()->className(), "me24c");
    }
}

TEST(EyeCategoryDialog, StoresExactlyTheKeyOfEachLockableColour) {
    WidgetRun run;
    run.openPanel(1);
    run.frames(1);
    run.tap(run.lockable(3));
    auto* d = dynamic_cast<wardrobe::UnlockDialog*>(run.dialog());
    ASSERT_NE(d, nullptr);
    const std::set<std::string> keys = eyeKeysByRule();
    // The loops go one step outside the rule on each side, 26 designs by 9 colours. For free or
    // impossible pairs such as me1c1 or me25c1 the dialog must store nothing instead of making up
    // a key.
    for (int design = 0; design <= 25; ++design) {
        for (int c = 0; c <= 8; ++c) {
            // Cleared before each call, so whatever is found afterwards comes from this one pair.
            // kaiset() reads btSet and cvSet anew each time, which lets one open dialog serve all
            // pairs.
            run.content().clear();
            run.root->btSet = design;
            run.root->cvSet = c;
            d->kaiset();
            const std::string key = "me" + std::to_string(design) + "c" + std::to_string(c);
            std::set<std::string> stored;
            for (const auto& [k, v] : run.content()) {
                if (v) stored.insert(k);
            }
            EXPECT_EQ(stored, keys.count(key) ? std::set<std::string>{key} : std::set<std::string>{}) << key;
        }
    }
}

// The preview is a part clip of its own with a colour child inside, like the character's. It is
// set from the pending request, so the player sees design 24, colour 2 without wearing it.
TEST(EyeCategoryDialog, PreviewShowsThePendingDesignAndColour) {
    WidgetRun run;
    run.openPanel(24);
    run.frames(1);
    run.tap(run.lockable(2));
    ASSERT_NE(run.dialog(), nullptr);
    auto* preview = dynamic_cast<stage::PartClip*>(run.dialog()->child("mMc")->child("meMc"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->i, 24);
    auto* cv = dynamic_cast<stage::PartClip*>(preview->child("cv"));
    ASSERT_NE(cv, nullptr);
    EXPECT_EQ(cv->i, 2);
    // the character still wears what it wore
    EXPECT_EQ(run.eyePart()->i, 1);
}

// A panel keeps nothing for its successor: the mark is worked out from what the character wears at
// the opening, and the row starts at 0 again despite the -120 it had before.
TEST(EyeCategoryPanels, AFreshPanelMarksTheWornColourAnew) {
    WidgetRun run;
    // the start of the game: design 1, colour 1
    run.openPanel(1);
    EXPECT_EQ(run.row()->btNm, 1);
    run.openPanel(5);
    EXPECT_EQ(WidgetRun::count(run.root.get(), "me1c"), 0u);  // replaced, not stacked
    run.frames(1);
    run.tap(run.slot(2));
    run.row()->setX(-120);
    run.openPanel(1);
    // The tap in design 5 changed the worn design, so colour 1 of design 1, marked at the start,
    // must not be marked any more.
    EXPECT_EQ(run.row()->btNm, 0);
    run.openPanel(5);
    EXPECT_EQ(run.row()->btNm, 2);
    EXPECT_TRUE(run.slot(2)->onflag);
    EXPECT_DOUBLE_EQ(run.row()->x(), 0);
}

}  // namespace
