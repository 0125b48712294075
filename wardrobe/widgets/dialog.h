// The unlock dialog: shows the locked item, offers the rewarded video, stores
// the unlock at the reward and shows the outcome.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/clip.h"
#include "engine/services.h"

namespace wardrobe {

// How the dialog poses its preview from the pending request.
struct Preview {
    enum class Kind {
        PartColour,     // clip shows btSet, its `cv` cvSet (skipped where the frame has none)
        PartTwoColour,  // clip shows btSet, `cv1` and `cv2` cvSet
        Nested,         // clip shows `outer`, its nested clip btSet and that clip's `cv` cvSet
        Whole,          // clip shows btSet
    };
    Kind kind = Kind::PartColour;
    std::string clip;    // preview clip in the item clip: "meMc", "rbMc", "h1"
    std::string nested;  // "kutuMc"
    int outer = 0;
    bool twoColours = false;  // the nested form poses `cv1` and `cv2`
};

// The cases of kaiset(): per design number, the key of the whole design or the
// keys of its lockable colours.
struct DialogCases {
    std::map<int, std::string> whole;                   // btSet -> key
    std::map<int, std::map<int, std::string>> colours;  // btSet -> cvSet -> key
};

class UnlockDialog : public eng::Clip {
public:
    UnlockDialog(Preview preview, const DialogCases* cases);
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
    void store(const std::string& key, bool wholeDesign, int slot);
    void refresh(const std::string& key, bool wholeDesign, int slot);

    Preview preview_;
    const DialogCases* cases_;
};

// The item clip `mMc`: frame 1 offer (watch button shown), 2 unlocked, 3 not unlocked.
class DialogItem : public eng::Clip {
protected:
    void frameScript(int frame) override;
};

}  // namespace wardrobe
