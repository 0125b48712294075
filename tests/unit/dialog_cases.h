// Test helper: pending requests put to the unlock dialogs, each in a run of its
// own, and the keys each dialog stores for them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/unit/widget_fixture.h"
#include "wardrobe/widgets/dialog.h"

namespace widget_test {

// A pending request (btSet, cvSet) put to an unlock dialog, and what it stores.
struct DialogCase {
    std::string opener;  // the stage's operation that opens the dialog; empty: `dialog` is opened by class
    std::string dialog;  // the dialog's class; with an opener, the class it must open (empty: not checked)
    int btSet = 0, cvSet = 0;
    std::string key;  // the one key the dialog stores, as true; empty: it stores nothing
};

// How the dialog is made to store.
enum class Unlock {
    Kaiset,      // its kaiset() called directly
    Reward,      // the rewarded video's reward; its dismissal then turns the dialog to its thank-you page
    WatchVideo,  // the player watches the video through the dialog (WidgetRun::unlockWithVideo)
};

// The entries of the store that are new or changed since `before`.
inline std::map<std::string, bool> writtenSince(const std::map<std::string, bool, std::less<>>& before,
                                                const std::map<std::string, bool, std::less<>>& after) {
    std::map<std::string, bool> out;
    for (const auto& [k, v] : after) {
        auto it = before.find(k);
        if (it == before.end() || it->second != v) out[k] = v;
    }
    return out;
}

// The run of a fixture: a WidgetRun itself, or one it holds as `run`.
template <class Fixture>
WidgetRun& runOf(Fixture& f) {
    if constexpr (std::is_base_of_v<WidgetRun, Fixture>) {
        return f;
    } else {
        return f.run;
    }
}

// Puts each case's request to its dialog in a fresh Fixture and checks that the
// dialog writes exactly the case's key, as true, or nothing at all.
template <class Fixture = WidgetRun>
void expectDialogStores(const std::vector<DialogCase>& cases, Unlock how) {
    for (const DialogCase& c : cases) {
        SCOPED_TRACE((c.opener.empty() ? c.dialog : c.opener) + " " + std::to_string(c.btSet) + "/" +
                     std::to_string(c.cvSet));
        Fixture fixture;
        WidgetRun& run = runOf(fixture);
        run.root->btSet = c.btSet;
        run.root->cvSet = c.cvSet;
        if (c.opener.empty()) {
            run.main()->openDialog(c.dialog);
        } else {
            run.main()->callOp(c.opener);
        }
        auto* d = dynamic_cast<wardrobe::UnlockDialog*>(run.dialog());
        ASSERT_NE(d, nullptr);
        if (!c.dialog.empty()) {
            EXPECT_EQ(d->className(), c.dialog);
        }
        const auto before = run.content();
        switch (how) {
            case Unlock::Kaiset: d->kaiset(); break;
            case Unlock::Reward: run.videoSays(eng::Ev::AdReward); break;
            case Unlock::WatchVideo: run.unlockWithVideo(); break;
        }
        const std::map<std::string, bool> expected =
            c.key.empty() ? std::map<std::string, bool>{} : std::map<std::string, bool>{{c.key, true}};
        EXPECT_EQ(writtenSince(before, run.content()), expected);
        if (how == Unlock::Reward) run.videoSays(eng::Ev::AdDismissed);
        if (how != Unlock::Kaiset) {
            // the reward was heard, whatever it stored
            ASSERT_NE(run.dialog(), nullptr);
            EXPECT_EQ(run.dialog()->child("mMc")->currentFrame(), 2);
        }
    }
}

}  // namespace widget_test
