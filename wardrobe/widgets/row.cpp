/*
 * Tracks which slot of a row is lit. On frame 1 setup() lights the slot of what the character
 * wears and notes it in btNm; a later choice calls holderReSet() to put that slot out before it
 * writes its own number, and stbt() ends the press of slot bt2Nm.
 */
#include "wardrobe/widgets/row.h"

#include "stage/character.h"
#include "stage/stage.h"

namespace wardrobe {

ButtonRow::ButtonRow(int slots, Worn worn) : slots_(slots), worn_(std::move(worn)) {
    expose("appid", &appid);
    expose("btNm", &btNm, true);
    expose("bt2Nm", &bt2Nm, true);
    exposeOp("setup", [this] { setup(); });
    exposeOp("reSet", [this] { holderReSet(); });
    exposeOp("stbt", [this] { stbt(); });
}

stage::SelectionButton* ButtonRow::slot(int k) const {
    // Null for numbers outside 1 to slots_, and below for a child that is missing or no
    // SelectionButton; callers rely on this to pass 0.
    if (k < 1 || k > slots_) return nullptr;
    return dynamic_cast<stage::SelectionButton*>(child("bt" + std::to_string(k)));
}

void ButtonRow::frameScript(int frame) {
    if (frame != 1) return;
    stop();
    // the row opens the store it never reads, as every element of the wardrobe does
    appid = stage::appIdOf(*this);
    so = stage::openStore(*this);
    btNm = 0;
    bt2Nm = 0;
    setup();
}

void ButtonRow::setup() {
    const stage::Character* ch = stage::characterOf(*this);
    int k = ch && worn_.dress ? worn_.dress->worn(*ch, worn_.level, worn_.outer, worn_.design) : 0;
    if (stage::SelectionButton* b = slot(k)) {
        b->onflag = true;
        if (eng::Clip* look = b->btMc()) look->gotoAndStop(2);
        btNm = k;
    }
}

void ButtonRow::holderReSet() {
    int k = (btNm == 0 && valueRow()) ? 1 : btNm;
    if (stage::SelectionButton* b = slot(k)) {
        b->onflag = false;
        if (eng::Clip* look = b->btMc()) look->gotoAndStop(1);
    }
}

void ButtonRow::stbt() {
    int k = (bt2Nm == 0 && (valueRow() || worn_.pressZeroIsSlot1)) ? 1 : bt2Nm;
    if (stage::SelectionButton* b = slot(k)) b->btEnd();
}

}  // namespace wardrobe
