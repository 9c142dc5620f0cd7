/*
 * Assembles the settings corner in code: a gear button, a panel with three switches and, on
 * request, a reset button with a confirmation dialog. Build creates the objects, wires the clicks
 * to SettingsMenu and leaves the panel to SettingsPanelView, which scales it by the animator's
 * state. AddResetButton extends a menu that Build has made. The lookup functions find the parts by
 * object name, so the names given at creation and the paths searched for must stay the same.
 */
#include "game/UI/SettingsMenuBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/UI/SettingsMenu.h"
#include "game/UI/SettingsPanelView.h"

#include <functional>
#include <memory>

namespace game {

namespace {

// Layout units shared by Build and AddResetButton. A row takes 130, of which the switch button
// fills 110, leaving 20 between buttons.
constexpr float PanelWidth = 470;
constexpr float RowHeight = 130;

// One controller is built on the first call and shared by every menu after that.
std::shared_ptr<const engine::AnimatorController> PanelController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("SettingsMenu");
        c->AddState("Closed");
        // 0.25 and 0.2 are the same numbers as OpenSeconds and CloseSeconds in SettingsPanelView,
        // which draws these states; change them together.
        c->AddState("Open", "Open", 0.25f, false);
        c->AddState("Close", "Close", 0.2f, false);
        // Close passes on to Closed by itself when it ends. Open has no transition out: it lasts
        // until SwitchSettingsMenu plays Close.
        c->AddTransition({"Close", "Closed", {}, true, 1.0f});
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// Creates a square sprite button whose click runs `action` on the menu. The action takes the menu
// as a parameter, so callers need not capture a reference to it.
engine::Button& MakeButton(engine::World& world, engine::Transform& parent, const char* name,
                           const char* sprite, engine::Vector2 anchor, engine::Vector2 position, float size,
                           std::function<void(SettingsMenu&)> action, SettingsMenu& menu) {
    auto& o = world.CreateObject(name, &parent);
    o.AddComponent<engine::UIRect>().Place(anchor, position, {size, size});
    auto& image = o.AddComponent<engine::Image>();
    image.Sprite = sprite;
    image.SetColor(engine::Rgb(0xffffff));
    auto& button = o.AddComponent<engine::Button>();
    // The click handler holds a Ref and tests it on each click, so a press that comes after the
    // menu is gone does nothing.
    engine::Ref<SettingsMenu> target(menu);
    button.Clicked.Subscribe([target, action] {
        if (target) action(*target);
    });
    return button;
}

// Returns nullptr both when the path leads nowhere and when the object found there has no Button.
engine::Button* ButtonAt(const SettingsMenu& menu, const char* path) {
    engine::Transform* t = menu.GetTransform().Find(path);
    return t ? t->Owner().GetComponent<engine::Button>() : nullptr;
}

} // namespace

SettingsMenu& SettingsMenuBuilder::Build(engine::Transform& parent, engine::IAudioBackend* audio) {
    engine::World& world = parent.GetWorld();
    engine::World::BuildScope scope(world);
    auto& root = world.CreateObject("SettingsMenu", &parent);
    root.AddComponent<engine::UIRect>().Stretch();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(PanelController());
    auto& menu = root.AddComponent<SettingsMenu>();
    menu.SetAudioBackend(audio);
    menu.PausesGame = true;

    const engine::Vector2 corner{1, 1};
    // A dark disc behind the white gear keeps it seen over the bright park.
    auto& gearBack = world.CreateObject("OpenButtonBack", &root.GetTransform());
    gearBack.AddComponent<engine::UIRect>().Place(corner, {-35, -35}, {140, 140});
    auto& disc = gearBack.AddComponent<engine::Image>();
    disc.Sprite = engine::Sprites::Circle;
    disc.SetColor(engine::Rgb(0x3a2e4a, 0.8f));
    MakeButton(
        world, root.GetTransform(), "OpenButton", engine::Sprites::Gear, corner, {-40, -40}, 130,
        [](SettingsMenu& m) { m.SwitchSettingsMenu(); }, menu);

    // Under the gear: a row for each switch, its icon and what it switches.
    auto& panel = world.CreateObject("Panel", &root.GetTransform());
    // The height is 30 + 3 * 130 = 420 for three rows; AddResetButton places the same rectangle
    // again with a fourth.
    panel.AddComponent<engine::UIRect>().Place(corner, {-40, -190}, {PanelWidth, 30 + 3 * RowHeight});
    auto& background = panel.AddComponent<engine::Image>();
    background.Sprite = engine::Sprites::RoundedRect;
    background.SetColor(engine::Rgb(0x3a2e4a, 0.97f));
    background.RaycastTarget = true;
    panel.AddComponent<engine::CanvasGroup>();
    const engine::Vector2 topLeft{0.0f, 1.0f};
    struct Row {
        const char* name;
        const char* sprite;
        const char* label;
        void (SettingsMenu::*action)();
    };
    // The order here is the order on screen and also the index into `made`, which the Set...Button
    // calls below use. Moving a row means changing those indices too, or a switch would change
    // another one's icon.
    const Row rows[] = {
        {"SoundButton", engine::Sprites::SoundOn, "Sound", &SettingsMenu::SwitchSound},
        {"MusicButton", engine::Sprites::MusicOn, "Music", &SettingsMenu::SwitchMusic},
        {"VibroButton", engine::Sprites::VibrationOn, "Vibration", &SettingsMenu::SwitchVibro}};
    engine::Button* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The rows start at -20, -150 and -280 from the top.
        const float y = -20.0f - RowHeight * static_cast<float>(i);
        // The member pointer is copied out because `rows` ends with this function, while the click
        // handler lives on with the button.
        const auto action = rows[i].action;
        made[i] = &MakeButton(
            world, panel.GetTransform(), rows[i].name, rows[i].sprite, topLeft, {24, y}, 110,
            [action](SettingsMenu& m) { (m.*action)(); }, menu);
        auto& label = world.CreateObject(std::string(rows[i].name) + ".Label", &panel.GetTransform());
        // 154 is the button's left edge 24, its size 110 and a gap of 20. The width of 470 - 174 =
        // 296 ends the label 20 short of the panel's right edge, and the extra 15 down is half the
        // difference between the heights 110 and 80.
        label.AddComponent<engine::UIRect>().Place(topLeft, {154, y - 15}, {PanelWidth - 174, 80});
        auto& text = label.AddComponent<engine::Text>();
        text.SetText(rows[i].label);
        text.FontSize = 46;
        text.HAlign = engine::HorizontalAlign::Left;
        text.OutlineWidth = 0;
    }
    // The buttons were created with their "on" sprites, which agrees with SettingsMenu's flags
    // starting as true. SetPrefs corrects both later if the player saved something else.
    menu.SetSoundButton(*made[0], engine::Sprites::SoundOn, engine::Sprites::SoundOff);
    menu.SetMusicButton(*made[1], engine::Sprites::MusicOn, engine::Sprites::MusicOff);
    menu.SetVibroButton(*made[2], engine::Sprites::VibrationOn, engine::Sprites::VibrationOff);
    // The same scale SettingsPanelView gives a closed panel, set here so that nothing shows before
    // its first LateUpdate.
    panel.GetTransform().SetLocalScale({0, 0, 1});
    panel.SetActive(false); // every start has the panel closed

    // The view sits on the root and not on the panel, because it has to keep running while the
    // panel is switched off in order to switch it on again.
    root.AddComponent<SettingsPanelView>().Setup(animator, panel.GetTransform());
    return menu;
}

engine::Button* SettingsMenuBuilder::SoundButton(const SettingsMenu& menu) {
    return ButtonAt(menu, "Panel/SoundButton");
}

engine::Button* SettingsMenuBuilder::MusicButton(const SettingsMenu& menu) {
    return ButtonAt(menu, "Panel/MusicButton");
}

engine::Button* SettingsMenuBuilder::VibroButton(const SettingsMenu& menu) {
    return ButtonAt(menu, "Panel/VibroButton");
}

engine::Button* SettingsMenuBuilder::OpenButton(const SettingsMenu& menu) {
    return ButtonAt(menu, "OpenButton");
}

engine::Transform* SettingsMenuBuilder::Panel(const SettingsMenu& menu) {
    return menu.GetTransform().Find("Panel");
}

namespace {

// Creates a coloured button with a caption that fills it. No click action is attached: the caller
// gets the object and subscribes through its Button.
engine::SceneObject& TextButton(engine::World& world, engine::Transform& parent, const char* name,
                                engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                const engine::Color& color, const char* caption, float fontSize) {
    auto& o = world.CreateObject(name, &parent);
    o.AddComponent<engine::UIRect>().Place(anchor, position, size);
    auto& image = o.AddComponent<engine::Image>();
    image.Sprite = engine::Sprites::RoundedRect;
    image.SetColor(color);
    o.AddComponent<engine::Button>();
    auto& label = world.CreateObject("Label", &o.GetTransform());
    label.AddComponent<engine::UIRect>().Stretch();
    auto& text = label.AddComponent<engine::Text>();
    text.SetText(caption);
    text.FontSize = fontSize;
    return o;
}

} // namespace

// Needs a menu from Build and adds nothing if the panel is not found. Call it once per menu, as
// every call creates another button and dialog.
void SettingsMenuBuilder::AddResetButton(SettingsMenu& menu, std::function<void()> erase) {
    engine::World& world = menu.GetWorld();
    engine::World::BuildScope scope(world);
    engine::Transform* panel = Panel(menu);
    if (!panel) return;
    // The panel grows by one row for the button.
    if (auto* rect = panel->Owner().GetComponent<engine::UIRect>())
        rect->Place({1, 1}, {-40, -190}, {PanelWidth, 30 + 4 * RowHeight});
    // -20 - 3 * 130 = -410 is where a fourth row starts, and the width of 470 - 48 = 422 leaves 24
    // on either side.
    engine::SceneObject& reset =
        TextButton(world, *panel, "ResetProgressButton", {0.5f, 1.0f}, {0, -20 - 3 * RowHeight},
                   {PanelWidth - 48, 100}, engine::Rgb(0xc0392b), "RESET PROGRESS", 40);

    // A question in the middle of the screen; nothing is wiped unless the player says yes.
    auto& dialog = world.CreateObject("ResetConfirm", &menu.GetTransform());
    // The dialog hangs under the menu rather than the panel, so the panel's scaling and switching
    // off do not touch it.
    dialog.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {760, 400});
    auto& bg = dialog.AddComponent<engine::Image>();
    bg.Sprite = engine::Sprites::RoundedRect;
    bg.SetColor(engine::Rgb(0x3a2e4a, 0.95f));
    bg.RaycastTarget = true;
    auto& question = world.CreateObject("Question", &dialog.GetTransform());
    question.AddComponent<engine::UIRect>().Place({0.5f, 1.0f}, {0, -110}, {700, 170});
    auto& q = question.AddComponent<engine::Text>();
    q.SetText("Reset progress?\nThe park starts again\nfrom the beginning.");
    q.FontSize = 44;
    engine::SceneObject& yes = TextButton(world, dialog.GetTransform(), "ResetConfirm.Yes", {0.5f, 0.0f},
                                          {-150, 80}, {260, 96}, engine::Rgb(0xc0392b), "RESET", 40);
    engine::SceneObject& no = TextButton(world, dialog.GetTransform(), "ResetConfirm.No", {0.5f, 0.0f},
                                         {150, 80}, {260, 96}, engine::Rgb(0x2a7d34), "KEEP", 40);
    dialog.SetActive(false);

    engine::Ref<engine::SceneObject> dialogRef(dialog);
    reset.GetComponent<engine::Button>()->Clicked.Subscribe([dialogRef] {
        if (dialogRef) dialogRef->SetActive(true);
    });
    no.GetComponent<engine::Button>()->Clicked.Subscribe([dialogRef] {
        if (dialogRef) dialogRef->SetActive(false);
    });
    engine::Ref<SettingsMenu> menuRef(menu);
    // The order matters: the dialog and the panel are closed first, which also gives game time
    // back its speed, and `erase` comes last because it may take this whole menu away. IsOpen is
    // asked because SwitchSettingsMenu toggles and would open a closed panel. An empty `erase` is
    // skipped, as calling it would throw.
    yes.GetComponent<engine::Button>()->Clicked.Subscribe([dialogRef, menuRef, erase] {
        if (dialogRef) dialogRef->SetActive(false);
        if (menuRef && menuRef->IsOpen()) menuRef->SwitchSettingsMenu();
        if (erase) erase();
    });
}

// Gives nullptr until AddResetButton has made the dialog.
engine::Transform* SettingsMenuBuilder::ResetDialog(const SettingsMenu& menu) {
    return menu.GetTransform().Find("ResetConfirm");
}

} // namespace game
