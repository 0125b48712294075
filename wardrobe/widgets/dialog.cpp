/*
 * Runs the dialog that trades a rewarded video for one locked item. Frame 1 poses the preview from
 * the root's btSet and cvSet, then hooks up a per-frame check of the main clip's rflag, the ad's
 * events and the closing touch on hitMc. A tap on the watch button asks for the video; the reward
 * sets eflag and stores the key, and the dismissal reads eflag to pick the outcome frame. The key
 * is looked up by btSet and cvSet at the reward, and its button in the window is then set up
 * again. reSet() undoes the frame 1 listeners and hands over to the main clip.
 */
#include "wardrobe/widgets/dialog.h"

#include "stage/stage.h"
#include "wardrobe/widgets/buttons.h"
#include "wardrobe/widgets/row.h"
#include "wardrobe/widgets/window.h"

namespace wardrobe {

using eng::Ev;
using eng::handler;

void DialogItem::frameScript(int frame) {
    stop();
    if (eng::Clip* w = child("moveBtn")) w->setVisible(frame == 1);
}

bool DialogCases::has(int btSet, int cvSet, const std::string& key) const {
    // A whole-design entry decides alone: once btSet is in `whole`, cvSet is ignored and `designs`
    // is not searched. kaiset() gives the two maps the same precedence, so keep them in step.
    if (auto w = whole.find(btSet); w != whole.end()) return w->second == key;
    auto d = designs.find(btSet);
    if (d == designs.end()) return false;
    auto k = d->second.keys.find(cvSet);
    return k != d->second.keys.end() && k->second == key;
}

UnlockDialog::UnlockDialog(Preview preview, std::shared_ptr<const DialogCases> cases)
    : preview_(std::move(preview)), cases_(std::move(cases)) {
    expose("appid", &appid);
    expose("eflag", &eflag);
    expose("parentObject", &parentObject);
    exposeOp("setup", [this] { setup(); });
    exposeOp("kaiset", [this] { kaiset(); });
    exposeOp("reSet", [this] { reSet(); });
    // A null table is allowed: no writers are published, and kaiset() and writeDesign() then
    // return without storing.
    if (cases_) {
        for (const auto& [d, dc] : cases_->designs) {
            // Each writer is bound to its own design number, so calling it by name writes that
            // design whatever btSet holds; the colour still comes from cvSet.
            if (!dc.writer.empty()) exposeOp(dc.writer, [this, design = d] { writeDesign(design); });
        }
    }
}

eng::Clip* UnlockDialog::watch() const {
    eng::Clip* i = item();
    return i ? i->child("moveBtn") : nullptr;
}

eng::Clip* UnlockDialog::watchLook() const {
    eng::Clip* w = watch();
    return w ? w->child("btMc") : nullptr;
}

void UnlockDialog::frameScript(int frame) {
    if (frame != 1) return;
    stop();
    appid = stage::appIdOf(*this);
    so = stage::openStore(*this);
    // Must be set before listenVideo(), which reaches the ad through this pointer. If the parent
    // is not a MainClip, the dialog gets no ad events.
    parentObject = parent();
    eflag = false;
    setup();
    on(Ev::EnterFrame, handler<&UnlockDialog::moveStage>(this));
    listenVideo(true);
    if (eng::Clip* h = child("hitMc")) h->on(Ev::TouchBegin, handler<&UnlockDialog::hitMcBegin>(this));
}

// Both branches must name the same four pairs of event and handler, or a handler would stay on the
// ad after reSet().
void UnlockDialog::listenVideo(bool listen) {
    auto* m = dynamic_cast<stage::MainClip*>(parentObject);
    if (!m || !m->rewardedVideoAd) return;
    eng::EventTarget& ad = *m->rewardedVideoAd;
    if (listen) {
        ad.on(Ev::AdReward, handler<&UnlockDialog::rewardHandler>(this));
        ad.on(Ev::AdShown, handler<&UnlockDialog::showHandler>(this));
        ad.on(Ev::AdFailedToShow, handler<&UnlockDialog::failedshowHandler>(this));
        ad.on(Ev::AdDismissed, handler<&UnlockDialog::dismissedHandler>(this));
    } else {
        ad.off(Ev::AdReward, handler<&UnlockDialog::rewardHandler>(this));
        ad.off(Ev::AdShown, handler<&UnlockDialog::showHandler>(this));
        ad.off(Ev::AdFailedToShow, handler<&UnlockDialog::failedshowHandler>(this));
        ad.off(Ev::AdDismissed, handler<&UnlockDialog::dismissedHandler>(this));
    }
}

void UnlockDialog::setup() {
    const stage::Root* root = stage::rootOf(*this);
    eng::Clip* i = item();
    eng::Clip* p = i ? i->child(preview_.clip) : nullptr;
    if (!root || !p) return;
    // With a nested dress, outer 2, btSet 5 and cvSet 3 put the preview clip on frame 2, its
    // nested clip on 5 and the colour children on 3. A cvSet of 0 leaves the colours as they are.
    preview_.dress.pose(*p, {preview_.outer, root->btSet, root->cvSet});
}

void UnlockDialog::moveStage() {
    auto* m = dynamic_cast<stage::MainClip*>(parentObject);
    eng::Clip* w = watch();
    if (!m || !w) return;
    // Checked on each frame, so the button follows rflag both ways: it dims and stops hearing
    // presses as soon as the flag drops.
    if (m->rflag) {
        w->setAlpha(1.0);
        w->on(Ev::TouchBegin, handler<&UnlockDialog::onTouchBegin>(this));
    } else {
        w->setAlpha(0.3);
        w->off(Ev::TouchBegin, handler<&UnlockDialog::onTouchBegin>(this));
    }
}

void UnlockDialog::onTouchBegin() {
    eng::Clip* w = watch();
    if (!w) return;
    // The release handlers are added by the press, so a touch that began elsewhere and ends over
    // the button does not start the video.
    w->on(Ev::TouchRollOut, handler<&UnlockDialog::onTouchOut>(this));
    w->on(Ev::TouchEnd, handler<&UnlockDialog::onTouchEnd>(this));
    if (eng::Clip* look = watchLook()) look->gotoAndStop(2);
}

void UnlockDialog::onTouchOut() {
    if (eng::Clip* look = watchLook()) look->gotoAndStop(3);
}

void UnlockDialog::onTouchEnd() {
    stage::clickSound(*this);
    if (eng::Clip* look = watchLook()) look->gotoAndStop(3);
    auto* m = dynamic_cast<stage::MainClip*>(parentObject);
    // This only asks for the video. Nothing is unlocked here; the key waits for AdReward.
    if (m && m->rewardedVideoAd) m->rewardedVideoAd->show();
    if (eng::Clip* w = watch()) {
        w->off(Ev::TouchRollOut, handler<&UnlockDialog::onTouchOut>(this));
        w->off(Ev::TouchEnd, handler<&UnlockDialog::onTouchEnd>(this));
    }
}

void UnlockDialog::rewardHandler() {
    // dismissedHandler() reads this flag, so the reward has to arrive before the dismissal for the
    // item to show frame 2.
    eflag = true;
    kaiset();
}

void UnlockDialog::dismissedHandler() {
    auto* m = dynamic_cast<stage::MainClip*>(parentObject);
    // Dropped before rewreq() is called, so a flag raised during that call is not wiped here.
    if (m) m->rflag = false;
    if (eng::Clip* i = item()) i->gotoAndStop(eflag ? 2 : 3);
    if (m) m->rewreq();
}

void UnlockDialog::kaiset() {
    const stage::Root* root = stage::rootOf(*this);
    if (!root || !cases_) return;
    int d = root->btSet;
    // A whole-design lock needs only btSet, which is also the slot to refresh. Other designs go on
    // to writeDesign(), and a pair found in neither map stores nothing.
    if (auto w = cases_->whole.find(d); w != cases_->whole.end()) {
        store(w->second, true, d);
        return;
    }
    writeDesign(d);
}

void UnlockDialog::writeDesign(int design) {
    // the design's writer: one case per lockable colour, read from cvSet afresh
    const stage::Root* root = stage::rootOf(*this);
    if (!root || !cases_) return;
    auto dc = cases_->designs.find(design);
    if (dc == cases_->designs.end()) return;
    int c = root->cvSet;
    auto key = dc->second.keys.find(c);
    // For design 3 and cvSet 4 this stores keys[4] and refreshes slot 4. A colour without an entry
    // stores nothing.
    if (key != dc->second.keys.end()) store(key->second, false, c);
}

void UnlockDialog::store(const std::string& key, bool wholeDesign, int slot) {
    // The key is written before the refresh, so the button is set up again with the unlock already
    // in the store. Without a store only the refresh runs.
    if (so) {
        so->set(key, true);
        so->flush();
    }
    refresh(key, wholeDesign, slot);
}

void UnlockDialog::refresh(const std::string& key, bool wholeDesign, int slot) {
    // One guarded lookup: refresh only when every link is there.
    const stage::Root* root = stage::rootOf(*this);
    eng::Clip* area = stage::windowAreaOf(*this);
    eng::Value v;
    if (!root || !area || !area->getField("mc", v)) return;
    auto* window = std::get_if<eng::Clip*>(&v) ? std::get<eng::Clip*>(v) : nullptr;
    if (!window) return;
    auto lockable = [](eng::Clip* row, int k) -> LockableButton* {
        auto* r = dynamic_cast<ButtonRow*>(row ? row->child("swMc") : nullptr);
        return r ? dynamic_cast<LockableButton*>(r->slot(k)) : nullptr;
    };
    auto fieldClip = [](eng::Clip* c, const char* name) -> eng::Clip* {
        eng::Value f;
        if (!c->getField(name, f)) return nullptr;
        auto* p = std::get_if<eng::Clip*>(&f);
        return p ? *p : nullptr;
    };
    if (wholeDesign) {
        // For a whole design the slot is the design's own number, looked for first in the window's
        // row and then in the row of the clip in its `mc` field.
        LockableButton* b = lockable(window, slot);
        if (!b) {
            if (eng::Clip* list = fieldClip(window, "mc")) b = lockable(list, slot);
        }
        // The slot number alone is not proof: another row can have a lockable button in the same
        // place, so the key must match too.
        if (b && b->key() == key) b->setUp();
        return;
    }
    eng::Clip* panel = fieldClip(window, "mmc");
    if (!panel) panel = fieldClip(window, "mc");
    auto* cp = dynamic_cast<ColourPanel*>(panel);
    // A panel of another design is left alone, since the same slot there stands for a different
    // design's colour.
    if (!cp || cp->design != root->btSet) return;
    if (LockableButton* b = lockable(cp, slot); b && b->key() == key) b->setUp();
}

void UnlockDialog::hitMcBegin() {
    // Listening for the end only after a touch began on hitMc keeps a touch begun elsewhere from
    // closing the dialog.
    if (eng::Clip* h = child("hitMc")) h->on(Ev::TouchEnd, handler<&UnlockDialog::hitMcClick>(this));
}

void UnlockDialog::hitMcClick() {
    if (eng::Clip* h = child("hitMc")) h->off(Ev::TouchEnd, handler<&UnlockDialog::hitMcClick>(this));
    reSet();
}

void UnlockDialog::reSet() {
    off(Ev::EnterFrame, handler<&UnlockDialog::moveStage>(this));
    if (eng::Clip* w = watch()) w->off(Ev::TouchBegin, handler<&UnlockDialog::onTouchBegin>(this));
    if (eng::Clip* h = child("hitMc")) h->off(Ev::TouchBegin, handler<&UnlockDialog::hitMcBegin>(this));
    listenVideo(false);
    // Kept last, so the frame, closing and ad listeners are already gone whatever the main clip
    // does with the dialog in this call.
    if (auto* m = dynamic_cast<stage::MainClip*>(parentObject)) m->re2Set();
}

}  // namespace wardrobe
