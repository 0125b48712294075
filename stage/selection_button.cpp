#include "stage/selection_button.h"

#include "stage/stage.h"

namespace stage {

SelectionButton::SelectionButton() {
    expose("onflag", &onflag, true);
    expose("lhit", &lhit);
    expose("rhit", &rhit);
    exposeOp("btEnd", [this] { btEnd(); });
}

ButtonHolder* SelectionButton::holder() const { return dynamic_cast<ButtonHolder*>(parent()); }

eng::Clip* SelectionButton::maskHolder() const { return windowAreaOf(*this); }

void SelectionButton::frameScript(int frame) {
    if (frame != 1) return;
    stop();
    setConstants();
    if (eng::Clip* t = touchTarget()) t->on(eng::Ev::TouchBegin, eng::handler<&SelectionButton::onTouchBegin>(this));
    lhit = false;
    on(eng::Ev::EnterFrame, eng::handler<&SelectionButton::hitLeft>(this));
    rhit = false;
    on(eng::Ev::EnterFrame, eng::handler<&SelectionButton::hitRight>(this));
    afterSetup();
}

void SelectionButton::onTouchBegin() {
    if (eng::Clip* look = btMc()) look->gotoAndStop(2);
    if (eng::Clip* t = touchTarget()) {
        t->on(eng::Ev::TouchRollOut, eng::handler<&SelectionButton::onTouchOut>(this));
        t->on(eng::Ev::TouchEnd, eng::handler<&SelectionButton::onTouchEnd>(this));
    }
    if (ButtonHolder* h = holder()) h->bt2Nm = pressValue();
}

void SelectionButton::onTouchOut() { btEnd(); }

void SelectionButton::beginChoice() {
    clickSound(*this);
    if (ButtonHolder* h = holder()) h->holderReSet();
    onflag = true;
    if (eng::Clip* look = btMc()) look->gotoAndStop(2);
}

void SelectionButton::endChoice(std::int32_t chosen) {
    if (ButtonHolder* h = holder()) h->btNm = chosen;
    btEnd();
}

void SelectionButton::onTouchEnd() { release(); }

void SelectionButton::btEnd() {
    if (eng::Clip* look = btMc()) look->gotoAndStop(onflag ? 2 : 1);
    if (eng::Clip* t = touchTarget()) {
        t->off(eng::Ev::TouchRollOut, eng::handler<&SelectionButton::onTouchOut>(this));
        t->off(eng::Ev::TouchEnd, eng::handler<&SelectionButton::onTouchEnd>(this));
    }
}

void SelectionButton::maskTest(const char* mask, bool& result, eng::Listener other) {
    eng::Clip* area = maskHolder();
    eng::Clip* m = area ? area->child(mask) : nullptr;
    result = m && hitTestObject(*m);
    if (result) {
        setTouchable(false);
        setVisible(false);
        off(eng::Ev::EnterFrame, other);
    } else {
        setTouchable(true);
        setVisible(true);
        on(eng::Ev::EnterFrame, other);
        onClear();
    }
}

void SelectionButton::hitLeft() { maskTest("leftMc", lhit, eng::handler<&SelectionButton::hitRight>(this)); }

void SelectionButton::hitRight() { maskTest("rightMc", rhit, eng::handler<&SelectionButton::hitLeft>(this)); }

}  // namespace stage
