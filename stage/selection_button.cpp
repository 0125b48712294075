// The touch protocol every selection button shares.
#include "stage/selection_button.h"

#include <vector>

#include "engine/runtime.h"
#include "stage/stage.h"

namespace stage {

// What the buttons of one pass share in a frame: their container's transform to
// the stage and the masks' bounds, as bounds() would find them, held while the
// layout and the tree stay as they were; and the last button's own bounds.
struct SelectionButton::PassFrame {
    std::uint64_t layout = 0, tree = 0;
    const eng::Clip* container = nullptr;
    eng::Transform toStage;
    const eng::Clip* mask[2] = {nullptr, nullptr};
    // each mask's bounds, with the right and bottom edges Rect::intersects() finds
    struct Box {
        double x = 0, y = 0, right = 0, bottom = 0;
        bool empty = true;
    } box[2];

    bool holds(const eng::Clip* c) const {
        return layout == eng::layoutEpoch() && tree == eng::treeEpoch() && container == c;
    }
    [[gnu::noinline]] void refill(const eng::Clip* c, eng::Clip* const masks[2]) {
        container = c;
        toStage = c ? c->globalTransform() : eng::Transform{};
        for (int k = 0; k < 2; ++k) {
            mask[k] = masks[k];
            if (!mask[k]) continue;
            const eng::Rect r = mask[k]->bounds();
            box[k] = Box{r.x, r.y, r.right(), r.bottom(), r.empty()};
        }
        // read last: finding the bounds above is not assumed to leave them alone
        layout = eng::layoutEpoch();
        tree = eng::treeEpoch();
    }
};

// The mask tests of the buttons of one container that took their places in the
// frame's order one after another, with nothing between them: one pass over an
// array of them runs each button's tests where its listeners would have run.
class SelectionButton::MaskPass final : public eng::FramePass, public std::enable_shared_from_this<MaskPass> {
public:
    MaskPass(eng::Runtime& rt, const eng::Clip* container) : FramePass(rt), container_(container) {}
    const eng::Clip* container() const { return container_; }

    std::size_t add(SelectionButton* b) {
        members_.push_back(b);
        ++count_;
        return members_.size() - 1;
    }
    // A button that leaves is not tested later in the frame; with none left the
    // pass gives up its place.
    void remove(std::size_t i) {
        if (i >= members_.size() || !members_[i]) return;
        members_[i] = nullptr;
        --count_;
        ++holes_;
        if (count_ == 0) {
            stop();
            if (inFrame_ == 0) clear();
        } else if (inFrame_ == 0 && holes_ * 2 > members_.size()) {
            compact();
        }
    }

protected:
    void runFrame() override {
        std::shared_ptr<MaskPass> keep = shared_from_this();  // a test may drop the last hold on it
        ++inFrame_;
        // buttons that join during the frame are tested from the next one on
        const std::size_t n = members_.size();
        PassFrame f;
        for (std::size_t i = 0; i < n; ++i) {
            if (SelectionButton* b = members_[i]) b->maskTests(f);
        }
        --inFrame_;
        if (inFrame_ == 0 && holes_ > 0) count_ == 0 ? clear() : compact();
    }
    std::size_t memberCount() const override { return count_; }

private:
    void clear() {
        members_.clear();
        holes_ = 0;
    }
    void compact() {
        std::size_t k = 0;
        for (SelectionButton* b : members_) {
            if (!b) continue;
            b->passIndex_ = k;
            members_[k++] = b;
        }
        members_.resize(k);
        holes_ = 0;
    }

    const eng::Clip* container_;
    std::vector<SelectionButton*> members_;  // in the frame's order; null: left
    std::size_t count_ = 0;
    std::size_t holes_ = 0;
    int inFrame_ = 0;  // runFrame() under way
};

SelectionButton::SelectionButton() {
    expose("onflag", &onflag, true);
    expose("lhit", &lhit);
    expose("rhit", &rhit);
    exposeOp("btEnd", [this] { btEnd(); });
}

SelectionButton::~SelectionButton() { leavePass(); }

ButtonHolder* SelectionButton::holder() const { return dynamic_cast<ButtonHolder*>(parent()); }

eng::Clip* SelectionButton::maskHolder() const { return windowAreaOf(*this); }

void SelectionButton::frameScript(int frame) {
    if (frame != 1) return;
    stop();
    setConstants();
    if (eng::Clip* t = touchTarget()) t->on(eng::Ev::TouchBegin, eng::handler<&SelectionButton::onTouchBegin>(this));
    lhit = false;
    listenTest(Left);
    rhit = false;
    listenTest(Right);
    afterSetup();
}

// ---- the mask tests ----------------------------------------------------------------------

void SelectionButton::listenTest(Side s) {
    if (!pass_) {
        // Not ticking: the button takes a place at the end of the frame's order.
        // It joins the pass of the buttons that took the places just before it,
        // when they share its container and nothing took a place since.
        static std::weak_ptr<MaskPass> latest;
        std::shared_ptr<MaskPass> p = latest.lock();
        if (!p || &p->runtime() != &rt() || p->container() != parent() || !p->standsLast()) {
            p = std::make_shared<MaskPass>(rt(), parent());
            p->start();
            latest = p;
        }
        tests_ = 0;
        ++joins_;
        passIndex_ = p->add(this);
        pass_ = std::move(p);
    }
    addTest(s);
}

void SelectionButton::leavePass() {
    tests_ = 0;
    if (!pass_) return;
    std::shared_ptr<MaskPass> p = std::move(pass_);
    p->remove(passIndex_);
}

void SelectionButton::leftStage() { leavePass(); }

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

void SelectionButton::resolveMasks() {
    static const eng::Name left("leftMc"), right("rightMc");
    eng::Clip* area = maskHolder();
    masks_[Left] = area ? area->child(left) : nullptr;
    masks_[Right] = area ? area->child(right) : nullptr;
    masksEpoch_ = eng::treeEpoch();
}

// A mask over the button hides it and ends the other mask's test; a test that
// finds it clear shows it and brings the other test back.
template <SelectionButton::Side S>
[[gnu::always_inline]] inline void SelectionButton::applyTest(bool hit) {
    constexpr Side other = S == Left ? Right : Left;
    (S == Left ? lhit : rhit) = hit;
    setTouchable(!hit);
    setVisible(!hit);
    if (hit) {
        removeTest(other);
    } else {
        addTest(other);
        onClear();
    }
}

// hitTestObject() with the mask of that side, `own` being the button's bounds.
template <SelectionButton::Side S>
[[gnu::always_inline]] inline bool SelectionButton::underMask(const eng::Rect& own, const PassFrame& f) const {
    const eng::Clip* m = masks_[S];
    if (!m) return false;
    if (m != f.mask[S]) [[unlikely]] return own.intersects(m->bounds());
    // own.intersects(the mask's bounds), its edges found once
    const PassFrame::Box& b = f.box[S];
    return !own.empty() && !b.empty && own.x < b.right && b.x < own.right() && own.y < b.bottom &&
           b.y < own.bottom();
}

// The bounds of the button and of its masks, as bounds() finds them: from what
// the pass holds while nothing moved, changed or left the tree since.
[[gnu::always_inline]] inline eng::Rect SelectionButton::passBounds(PassFrame& f) {
    if (masksEpoch_ != eng::treeEpoch()) [[unlikely]] resolveMasks();
    if (!f.holds(parent())) [[unlikely]] f.refill(parent(), masks_);
    return f.toStage.apply(boundsInParent());
}

// As the dispatch of the button's two listeners: the second runs only if the
// first left it registered, and one registered during the first runs from the
// next frame on.
template <SelectionButton::Side First>
[[gnu::always_inline]] inline void SelectionButton::maskTestsFrom(PassFrame& f) {
    constexpr Side second = First == Left ? Right : Left;
    const bool both = bothTests();
    const std::uint32_t joins = joins_;
    eng::Rect own = passBounds(f);
    applyTest<First>(underMask<First>(own, f));
    // (a button that left its pass has no tests registered)
    if (!both || joins_ != joins || !hasTest(second)) return;
    // the first test's step may have changed the tree or the layout
    if (masksEpoch_ != eng::treeEpoch() || !f.holds(parent())) [[unlikely]] own = passBounds(f);
    applyTest<second>(underMask<second>(own, f));
}

[[gnu::always_inline]] inline void SelectionButton::maskTests(PassFrame& f) {
    if (firstTest() == Left) {
        maskTestsFrom<Left>(f);
    } else {
        maskTestsFrom<Right>(f);
    }
}

void SelectionButton::watchFlag(std::shared_ptr<eng::StoreHandle> store, std::string key) {
    flag_ = eng::StoreFlag(std::move(store), std::move(key));
}

void SelectionButton::rewatch(const std::shared_ptr<eng::StoreHandle>& store) {
    flag_ = eng::StoreFlag(store, flag_.key());
}

}  // namespace stage
