#include "wardrobe/widgets/row.h"

#include "stage/character.h"
#include "stage/stage.h"

namespace wardrobe {

int partFrame(const eng::Clip* c) {
    if (const auto* p = dynamic_cast<const stage::PartClip*>(c)) return p->i;
    return 0;
}

int wornValue(const Worn& w, const stage::Character& ch) {
    using K = Worn::Kind;
    if (w.kind == K::Value) {
        int v = w.part == "hc" ? ch.hc : ch.body;
        return v == 0 ? 1 : v;
    }
    const eng::Clip* part = ch.child(w.part);
    if (!part) return 0;
    switch (w.kind) {
        case K::Design: return partFrame(part);
        case K::DesignColour:
        case K::DesignFirstColour:
            if (partFrame(part) != w.design) return 0;
            return partFrame(part->child(w.kind == K::DesignColour ? "cv" : "cv1"));
        case K::NestedColour:
        case K::NestedFirstColour: {
            if (partFrame(part) != w.outer) return 0;
            const eng::Clip* n = part->child(w.nested);
            if (!n || partFrame(n) != w.design) return 0;
            return partFrame(n->child(w.kind == K::NestedColour ? "cv" : "cv1"));
        }
        case K::NestedDesign:
            if (partFrame(part) != w.outer) return 0;
            return partFrame(part->child(w.nested));
        case K::Value: break;
    }
    return 0;
}

ButtonRow::ButtonRow(int slots, Worn worn) : slots_(slots), worn_(std::move(worn)) {
    expose("btNm", &btNm, true);
    expose("bt2Nm", &bt2Nm, true);
    exposeOp("setup", [this] { setup(); });
    exposeOp("reSet", [this] { holderReSet(); });
    exposeOp("stbt", [this] { stbt(); });
}

stage::SelectionButton* ButtonRow::slot(int k) const {
    if (k < 1 || k > slots_) return nullptr;
    return dynamic_cast<stage::SelectionButton*>(child("bt" + std::to_string(k)));
}

void ButtonRow::frameScript(int frame) {
    if (frame != 1) return;
    stop();
    btNm = 0;
    bt2Nm = 0;
    setup();
}

void ButtonRow::setup() {
    const stage::Character* ch = stage::characterOf(*this);
    int k = ch ? wornValue(worn_, *ch) : 0;
    if (stage::SelectionButton* b = slot(k)) {
        b->onflag = true;
        if (eng::Clip* look = b->btMc()) look->gotoAndStop(2);
        btNm = k;
    }
}

void ButtonRow::holderReSet() {
    // in the value rows (hair colour, skin) 0 addresses slot 1
    int k = (btNm == 0 && worn_.kind == Worn::Kind::Value) ? 1 : btNm;
    if (stage::SelectionButton* b = slot(k)) {
        b->onflag = false;
        if (eng::Clip* look = b->btMc()) look->gotoAndStop(1);
    }
}

void ButtonRow::stbt() {
    int k = (bt2Nm == 0 && (worn_.kind == Worn::Kind::Value || worn_.pressZeroIsSlot1)) ? 1 : bt2Nm;
    if (stage::SelectionButton* b = slot(k)) b->btEnd();
}

}  // namespace wardrobe
