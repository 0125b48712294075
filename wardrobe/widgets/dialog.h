// The unlock dialog: shows the locked item, offers the rewarded video, stores
// the unlock at the reward and shows the outcome.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/clip.h"
#include "engine/services.h"
#include "wardrobe/widgets/dress.h"

namespace wardrobe {

// What the dialog's preview shows: the clip in the item clip, shaped like the
// category's part, posed from the pending request.
struct Preview {
    std::string clip;  // "meMc", "rbMc", "h1"
    Dress dress;       // its shape: nested clip, colour children
    int outer = 0;     // a kind the dialog stands for, shown before the design (legwear)
};

// The cases of kaiset(): per design number, the key of the whole design, or the
// design's writer with the keys of its lockable colours.
struct DesignCase {
    std::string writer;                // "d3Set", "k2Set": an operation of the dialog
    std::map<int, std::string> keys;   // cvSet -> key
};
struct DialogCases {
    std::map<int, std::string> whole;  // btSet -> key
    std::map<int, DesignCase> designs; // btSet -> its writer
    bool has(int btSet, int cvSet, const std::string& key) const;
};

class UnlockDialog : public eng::Clip {
public:
    UnlockDialog(Preview preview, std::shared_ptr<const DialogCases> cases);
    std::string appid;
    std::shared_ptr<eng::StoreHandle> so;
    eng::Clip* parentObject = nullptr;
    bool eflag = false;

    void setup();
    void kaiset();
    void reSet();

protected:
    void frameScript(int frame) override;

private:
    eng::Clip* item() const { return child("mMc"); }
    eng::Clip* watch() const;
    eng::Clip* watchLook() const;
    void moveStage();
    void onTouchBegin();
    void onTouchOut();
    void onTouchEnd();
    void rewardHandler();
    void showHandler() {}
    void failedshowHandler() {}
    void dismissedHandler();
    void hitMcBegin();
    void hitMcClick();
    void listenVideo(bool on);
    void writeDesign(int design);
    void store(const std::string& key, bool wholeDesign, int slot);
    void refresh(const std::string& key, bool wholeDesign, int slot);

    Preview preview_;
    std::shared_ptr<const DialogCases> cases_;
};

// The item clip `mMc`: frame 1 offer (watch button shown), 2 unlocked, 3 not unlocked.
class DialogItem : public eng::Clip {
protected:
    void frameScript(int frame) override;
};

}  // namespace wardrobe
