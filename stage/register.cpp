// Registering the stage's and the shell's classes in the clip library.
#include "stage/register.h"

#include "stage/character.h"
#include "stage/menu.h"
#include "stage/shell.h"

namespace stage {

namespace {
// Arguments are deduced and taken by value, so the factory keeps its own copies and can be called
// again for each new clip.
template <class T, class... A>
eng::Library::Factory make(A... args) {
    // Each call makes a separate T from the same captured values: a tab's factory still holds its
    // number after the loop that registered it has ended.
    return [=] { return std::make_shared<T>(args...); };
}
}  // namespace

void registerBehaviours(eng::Library& lib, const Catalog& catalog) {
    lib.setBehaviour("stageRoot", make<Root>());
    lib.setBehaviour("mainMc", make<MainClip>());
    lib.setBehaviour("winArea", make<WindowArea>());
    lib.setBehaviour("catMenu", make<CategoryMenu>());
    for (const WindowDef& w : catalog.windows) lib.setBehaviour(tabClass(w.tab), make<CategoryTab>(w.tab));
    lib.setBehaviour("m21_55", make<MusicPlayer>());
    lib.setBehaviour("m37_1270", make<SettingsPanel>());
    lib.setBehaviour("m55_736", make<InterstitialController>());
    lib.setBehaviour("m4_60", make<WebAdPanel>());
    lib.setBehaviour("m46_1278", make<ShareButton>());
    // One class serves four links; the captured kind decides the page, the press steps and the
    // exposed operations.
    lib.setBehaviour("m27_1276", make<LinkButton>(LinkButton::Kind::Privacy));
    lib.setBehaviour("m44_1273", make<LinkButton>(LinkButton::Kind::Home));
    lib.setBehaviour("m45_1274", make<LinkButton>(LinkButton::Kind::LanguagePage));
    lib.setBehaviour("re51_729", make<LinkButton>(LinkButton::Kind::Review));
    // The flag picks the frame for an unlisted language: frame 1 with false, frame 5 with true.
    lib.setBehaviour("g2_mc_59", make<LanguageClip>(false));
    lib.setBehaviour("g76_mc_1275", make<LanguageClip>(true));
    lib.setBehaviour("m13_762", make<OneShot>());
    lib.setBehaviour("tyuPage", make<LanguagePage>());
    registerCharacter(lib, catalog);
}

std::shared_ptr<Root> createRoot(eng::Runtime& rt, const GameSettings* settings, const Catalog* catalog) {
    // Null when the library yields no Root under this name, so registerBehaviours() has to run
    // first.
    auto root = std::dynamic_pointer_cast<Root>(rt.create("stageRoot"));
    if (!root) return nullptr;
    root->setName("root");
    // Factories run without arguments, so the settings and catalog arrive here, after creation.
    root->configure(settings, catalog);
    return root;
}

}  // namespace stage
