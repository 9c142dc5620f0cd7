/*
 * Builds the upgrade menu and the spot in the world that opens it. Build creates the window with
 * two tabs, gives each tab a list, puts the keeper's upgrade cards into the second list straight
 * away, and leaves the worker cards to the menu as templates. BuildMenuSpot turns an existing
 * object into a trigger with a fill ring and a game target for the menu. Both wire their
 * components to the park by address, so the park must outlive what they make. The small helpers at
 * the top are the shared vocabulary for rectangles, images, labels and buttons.
 */
#include "content/MenuBuilder.h"

#include "content/Colliders.h"
#include "content/TargetPointer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/GameLoopCode/GameTargets/WorkerTarget.h"
#include "game/GameLoopCode/Pointer.h"
#include "game/Infrastructure/Settings.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/TriggerListener.h"
#include "game/UI/EmptyListNote.h"
#include "game/UI/Menu/Menu.h"
#include "game/UI/Menu/MenuBlocks.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/UI/MoneyLackVisualizer.h"
#include "game/UI/PointerUI.h"
#include "game/Units/HeroCode/Upgrades/HeroUpgradeTracks.h"

#include <string>

namespace content {

namespace {

using engine::Rgb;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

// Labels keep a contrast of at least 4.5:1 with what they sit on (white on kBuy, kInk on the rest).
const engine::Color kBuy = Rgb(0x2a7d34);
const engine::Color kPanel = Rgb(0xfff6ea), kInk = Rgb(0x45335c), kCard = Rgb(0xffffff),
                    kTabOn = Rgb(0xff9f45), kTabOff = Rgb(0xd9cbbd), kDim = Rgb(0x1e1430, 0.55f),
                    kGold = Rgb(0xffcf3f);

// Anchors run from 0 to 1 across the parent, and y grows upward: {0.5, 1} with y -215 is 215 units
// below the middle of the top edge.
SceneObject& Element(engine::World& w, Transform& parent, const std::string& name, Vector2 anchor,
                     Vector2 pos, Vector2 size) {
    SceneObject& o = w.CreateObject(name, &parent);
    o.AddComponent<engine::UIRect>().Place(anchor, pos, size);
    return o;
}

// Returns the new image so that the caller can go on to set a corner radius, a ring or a raycast
// target in the same statement.
engine::Image& Fill(SceneObject& o, const char* sprite, const engine::Color& color) {
    auto& image = o.AddComponent<engine::Image>();
    image.Sprite = sprite;
    image.SetColor(color);
    return image;
}

engine::Text& Label(engine::World& w, Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                    Vector2 size, float fontSize, const engine::Color& color, bool outline = false) {
    // The text gets an object of its own, so a label can sit on a button or card that already has
    // an image.
    SceneObject& o = Element(w, parent, name, anchor, pos, size);
    auto& text = o.AddComponent<engine::Text>();
    text.FontSize = fontSize;
    text.SetColor(color);
    text.OutlineWidth = outline ? 3.0f : 0.0f;
    return text;
}

// A dimming overlay far larger than the window: shown behind whatever the menu target points at.
SceneObject& FadeOverlay(engine::World& w, Transform& parent) {
    SceneObject& fade = w.CreateObject("Fade", &parent);
    // Negative insets push the edges outward. On a card 440 wide the overlay becomes 440 + 2 *
    // 3000 = 6440 wide, enough to cover the window from wherever the card happens to be.
    fade.AddComponent<engine::UIRect>().Stretch(-3000, -3000, -3000, -3000);
    // As a raycast target the overlay takes the clicks meant for what it covers, so while it
    // shows, the element it belongs to is the one left to press.
    Fill(fade, engine::Sprites::Rect, kDim).RaycastTarget = true;
    fade.SetActive(false);
    return fade;
}

// A bobbing hand-drawn arrow pointing down at its parent.
game::PointerUI& ScreenPointer(engine::World& w, Transform& parent, Vector2 at) {
    // PointerUI sits on the root and the picture on a child, so the arrow can be hidden and moved
    // without touching the component that controls it.
    SceneObject& root = Element(w, parent, "Pointer", {0.5f, 1.0f}, at, {110, 110});
    auto& pointer = root.AddComponent<game::PointerUI>();
    SceneObject& arrow = Element(w, root.GetTransform(), "Arrow", {0.5f, 0.5f}, {0, 0}, {110, 110});
    Fill(arrow, engine::Sprites::Arrow, Rgb(0xff5a5f));
    // The half turn makes the sprite point down at the element below it.
    arrow.GetTransform().SetLocalEulerAngles({0, 0, 180});
    pointer.Visual = arrow;
    pointer.SetMotion({0, 28, 0}, 0.45f, engine::Ease::InOutSine);
    arrow.SetActive(false);
    return pointer;
}

engine::Button& ButtonWithText(engine::World& w, Transform& parent, const std::string& name, Vector2 anchor,
                               Vector2 pos, Vector2 size, const engine::Color& color,
                               const std::string& caption, engine::Text** textOut = nullptr) {
    // The caption gets the full size of the button and is centred in it. Its text component goes
    // to textOut when the caller passes one, for callers that restyle or update it later; null is
    // fine.
    SceneObject& o = Element(w, parent, name, anchor, pos, size);
    auto& image = Fill(o, engine::Sprites::RoundedRect, color);
    image.CornerRadius = 30;
    auto& button = o.AddComponent<engine::Button>();
    engine::Text& text =
        Label(w, o.GetTransform(), "Caption", {0.5f, 0.5f}, {0, 0}, size, 46, engine::Colors::White, true);
    text.SetText(caption);
    if (textOut) *textOut = &text;
    return button;
}

// What every card has: the fade behind it, the card face, icon, title, level line, the price on the buy
// button, a max-level badge, the price flash and the pointer.
struct CardParts {
    SceneObject* Face = nullptr;
};

// Fills the fields common to the hiring, worker upgrade and keeper upgrade cards. The block must
// already have been added, normally to the same root, since its references are set here. Title and
// level stay blank and the icon and price are placeholders until someone who knows the card's
// subject sets them.
void BuildCard(SceneObject& root, game::ITargetBlockUI& block, const std::string& buyName,
               const char* caption, const game::MoneyLackSettings& lack, game::MoneyCounter& wallet) {
    engine::World& w = root.GetWorld();
    root.AddComponent<engine::UIRect>().Place({0.5f, 1.0f}, {0, 0}, {440, 250});
    block.Obj = root;
    // Created before the face so that it is drawn behind it; the other way round it would dim its
    // own card.
    block.Fade = FadeOverlay(w, root.GetTransform());
    SceneObject& face = Element(w, root.GetTransform(), "Card", {0.5f, 0.5f}, {0, 0}, {440, 250});
    Fill(face, engine::Sprites::RoundedRect, kCard).CornerRadius = 34;
    Transform& f = face.GetTransform();
    SceneObject& iconBack = Element(w, f, "IconBack", {0, 1}, {26, -26}, {120, 120});
    Fill(iconBack, engine::Sprites::Circle, Rgb(0xffe7c2));
    SceneObject& icon = Element(w, iconBack.GetTransform(), "Icon", {0.5f, 0.5f}, {0, 0}, {80, 80});
    // The star is a default. Build replaces it with the track's icon on the keeper's cards.
    block._icon = Fill(icon, engine::Sprites::Star, Rgb(0xff8a2a));
    engine::Text& title = Label(w, f, "Title", {0, 1}, {166, -30}, {250, 56}, 38, kInk);
    title.HAlign = engine::HorizontalAlign::Left;
    block._titleField = title;
    engine::Text& level = Label(w, f, "Level", {0, 1}, {166, -88}, {260, 50}, 38, Rgb(0x6a5a7a));
    level.HAlign = engine::HorizontalAlign::Left;
    level.Bold = false;
    block._levelField = level;

    engine::Text* price = nullptr;
    engine::Text* maxCaption = nullptr;
    // The button's own caption serves as the price, so it is asked for through textOut and the
    // caption string is left empty. The coin at the left edge and the action word at the right
    // edge share the button with it; a long price has to fit between them.
    engine::Button& buy = ButtonWithText(w, f, buyName, {0.5f, 0}, {0, 24}, {392, 88}, kBuy, "", &price);
    price->SetText("0");
    price->HAlign = engine::HorizontalAlign::Center;
    SceneObject& coin = Element(w, buy.GetTransform(), "Coin", {0, 0.5f}, {24, 0}, {56, 56});
    Fill(coin, engine::Sprites::Coin, kGold);
    Label(w, buy.GetTransform(), "Action", {1, 0.5f}, {-18, 0}, {120, 60}, 38, engine::Colors::White, true)
        .SetText(caption);
    block._buyButton = buy;
    block._costField = *price;
    // The badge has the same anchor, offset and size as the buy button, so the two must not be
    // shown at once. It starts hidden, leaving the buy button in view.
    engine::Button& max = ButtonWithText(w, f, buyName + ".Max", {0.5f, 0}, {0, 24}, {392, 88}, Rgb(0xb9a6d6),
                                         "MAX", &maxCaption);
    maxCaption->SetColor(kInk); // dark on the pale badge
    // It borrows the button's looks but must not react to a press.
    max.Interactable = false;
    max.Owner().SetActive(false);
    block._maxLevelButton = max;

    // Added to the object of the price text itself, next to the text it is set up to flash.
    auto& flash = price->Owner().AddComponent<game::MoneyLackVisualizer>();
    flash.SetTextField(*price);
    flash.SetSettings(lack);
    block._moneyLackVisualizer = flash;
    block._moneyCounter = &wallet;
    // The pointer hangs on the root rather than the face, 70 units above the card's top edge, so
    // it does not hide the title.
    block.Pointer = ScreenPointer(w, root.GetTransform(), {0, 70});
}

// The function inside runs later, when the menu makes a card, not during Build. It holds
// references to the park and the price-flash settings, so both must live as long as the menu that
// stores the template.
engine::Template WorkerBuyTemplate(game::ParkSettings& park, const game::MoneyLackSettings& lack) {
    return {"WorkerBuyUI", [&park, &lack](SceneObject& root) {
                auto& block = root.AddComponent<game::WorkerBuyUI>();
                block._workersUIData = &park.WorkersUI;
                block._openedWorkersData = &park.OpenedWorkers;
                // The name is completed once the card knows its worker (Init).
                BuildCard(root, block, "MenuHire", "HIRE", lack, park.MoneyCounter);
            }};
}

// Same card as for hiring, but its block works with the progress of workers instead of the list of
// opened ones.
engine::Template WorkerUpgradeTemplate(game::ParkSettings& park, const game::MoneyLackSettings& lack) {
    return {"WorkerUpgradeUI", [&park, &lack](SceneObject& root) {
                auto& block = root.AddComponent<game::WorkerUpgradeUI>();
                block._workersUIData = &park.WorkersUI;
                block._workersProgressData = &park.WorkersProgress;
                BuildCard(root, block, "MenuLevel", "UP", lack, park.MoneyCounter);
            }};
}

game::Tab& BuildTab(engine::World& w, Transform& tabs, const std::string& name, const char* caption, float x,
                    game::TabContent& content) {
    SceneObject& root = Element(w, tabs, name, {0.5f, 0.5f}, {x, 0}, {300, 96});
    auto& tab = root.AddComponent<game::Tab>();
    // Made before the face, as on a card, so the dimming lies behind this tab's own face.
    tab.Fade = FadeOverlay(w, root.GetTransform());
    SceneObject& face = Element(w, root.GetTransform(), "Face", {0.5f, 0.5f}, {0, 0}, {300, 96});
    auto& bg = Fill(face, engine::Sprites::RoundedRect, kTabOff);
    bg.CornerRadius = 30;
    // The button is on the tab's root and not on the face. Build fetches it from there with
    // GetComponent to subscribe to clicks, so moving it would leave that lookup with nothing.
    root.AddComponent<engine::Button>();
    // Dark ink reads on both the pale and the orange face.
    engine::Text& label =
        Label(w, face.GetTransform(), "Caption", {0.5f, 0.5f}, {0, 0}, {300, 96}, 42, kInk, true);
    label.SetText(caption);
    // Removes the outline that Label has just set; dark ink on these faces does without it.
    label.OutlineWidth = 0;
    tab.Visual = face;
    // The face starts in the inactive colour, and Tab receives both colours to switch between
    // them.
    tab._tabBackground = bg;
    tab._activeColor = kTabOn;
    tab._inactiveColor = kTabOff;
    tab.TabContent = content;
    // Above the tab and toward the panel's side, clear of the tab's caption and the header's title.
    tab.Pointer = ScreenPointer(w, root.GetTransform(), {x < 0 ? -60.0f : 60.0f, 150});
    return tab;
}

} // namespace

game::Menu& MenuBuilder::Build(SceneObject& object, game::ParkSettings& park,
                               const game::WorkerTypeToGameTargetData& translator,
                               const game::MoneyLackSettings& lack) {
    engine::World& w = object.GetWorld();
    // Covers everything up to the return, so the menu's fields are filled before the scope closes.
    engine::World::BuildScope scope(w);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SortOrder = 20; // over the HUD
    auto& menu = object.AddComponent<game::Menu>();

    SceneObject& window = w.CreateObject("Window", &object.GetTransform());
    window.AddComponent<engine::UIRect>().Stretch();
    SceneObject& dim = w.CreateObject("Dim", &window.GetTransform());
    dim.AddComponent<engine::UIRect>().Stretch();
    Fill(dim, engine::Sprites::Rect, Rgb(0x1e1430, 0.35f)).RaycastTarget = true; // the stick stays still

    SceneObject& panel = Element(w, window.GetTransform(), "Panel", {0.5f, 0.5f}, {0, -20}, {1000, 1420});
    Fill(panel, engine::Sprites::RoundedRect, kPanel).CornerRadius = 48;
    Transform& p = panel.GetTransform();
    SceneObject& header = Element(w, p, "Header", {0.5f, 1}, {0, 0}, {1000, 150});
    Fill(header, engine::Sprites::RoundedRect, Rgb(0xffb347)).CornerRadius = 48;
    engine::Text& heading =
        Label(w, header.GetTransform(), "Title", {0.5f, 0.5f}, {0, 0}, {700, 110}, 72, kInk, true);
    heading.SetText("Upgrades");
    heading.OutlineWidth = 0;

    // The tab row sits under the lists, so the dimming overlay of a pointed-at card covers it.
    SceneObject& tabs = Element(w, p, "Tabs", {0.5f, 1}, {0, -215}, {700, 100});
    menu._tabsParent = tabs.GetTransform();
    // The two lists: hiring cards and upgrade cards, each the content of its tab.
    auto makeContent = [&](const char* name) -> game::TabContent& {
        // TabContent sits on the holder and its visual is the List child, so hiding the list
        // leaves the component active and does not hide other children of the holder, such as the
        // note below.
        SceneObject& holder = Element(w, p, std::string(name) + "Tab", {0.5f, 1}, {0, 0}, {1000, 1420});
        auto& content = holder.AddComponent<game::TabContent>();
        SceneObject& list = Element(w, holder.GetTransform(), "List", {0.5f, 1}, {0, -300}, {1000, 1100});
        content._visual = list;
        return content;
    };
    game::TabContent& buyContent = makeContent("Buy");
    {
        // Before the cashier can be hired the hiring list is empty: say why instead of a blank page.
        SceneObject& note =
            Element(w, buyContent.GetTransform(), "EmptyNote", {0.5f, 1}, {0, -420}, {900, 260});
        engine::Text& text =
            Label(w, note.GetTransform(), "Text", {0.5f, 0.5f}, {0, 0}, {900, 260}, 44, kInk);
        text.SetText("Nobody to hire yet.\nA cashier can be hired once\nyour first visitor has paid.");
        text.OutlineWidth = 0;
        auto& empty = buyContent.Owner().AddComponent<game::EmptyListNote>();
        // The note lies beside the list and not inside it, so it is never among the list's own
        // children when the component looks at them.
        empty.List = buyContent._visual->GetTransform();
        empty.Note = note;
    }
    game::TabContent& upgradeContent = makeContent("Upgrade");

    // Centres at -165 and 165 with a width of 300 leave a gap of 30 and span 630 units, which fits
    // the 700-unit row. A third tab would need new offsets.
    game::Tab& buyTab = BuildTab(w, tabs.GetTransform(), "MenuTab.Buy", "HIRE", -165, buyContent);
    game::Tab& upgradeTab =
        BuildTab(w, tabs.GetTransform(), "MenuTab.Upgrade", "UPGRADE", 165, upgradeContent);
    menu.BuyTab = buyTab;
    menu.UpgradeTab = upgradeTab;
    // The tab buttons open their own tab and close the other.
    engine::Ref<game::Tab> buyRef(buyTab), upRef(upgradeTab);
    // The handler runs long after Build has returned, so it holds the two Refs by value and tests
    // them before use. A click on the tab that is already open does nothing.
    buyTab.GetComponent<engine::Button>()->Clicked.Subscribe([buyRef, upRef] {
        if (!buyRef || !upRef || buyRef->TabContent->Active()) return;
        // The other tab closes first, so the two lists are not open together even for a moment.
        upRef->DeActivate();
        buyRef->Activate();
    });
    upgradeTab.GetComponent<engine::Button>()->Clicked.Subscribe([buyRef, upRef] {
        if (!buyRef || !upRef || upRef->TabContent->Active()) return;
        buyRef->DeActivate();
        upRef->Activate();
    });

    // The caption is empty because the cross is drawn as an image on top.
    engine::Button& close =
        ButtonWithText(w, p, "MenuClose", {1, 1}, {-30, -30}, {96, 96}, Rgb(0xff5a5f), "");
    SceneObject& cross = Element(w, close.GetTransform(), "Cross", {0.5f, 0.5f}, {0, 0}, {56, 56});
    Fill(cross, engine::Sprites::Cross, engine::Colors::White);
    menu._closeBtns.emplace_back(close);

    // The keeper's tracks: fixed cards of the upgrade list.
    Transform& upgradeList = upgradeContent._visual->GetTransform();
    for (game::HeroUpgrade* upgrade : park.HeroUpgrades.Upgrades()) {
        const game::HeroUpgradeTrackRow& track = upgrade->Row();
        // One name is the base for the whole card: the buy button gets it as it is, the card adds
        // .Card and the badge adds .Max. As it contains the track's target, it differs between
        // tracks with different targets.
        const std::string name = std::string("MenuBuy.") + std::string(game::ToString(track.Target));
        SceneObject& card = w.CreateObject(name + ".Card", &upgradeList);
        auto& block = card.AddComponent<game::HeroUpgradeUI>();
        BuildCard(card, block, name, "BUY", lack, park.MoneyCounter);
        // The lines from here on must follow BuildCard, which sets _icon and _titleField; before
        // it there is nothing behind them to write to.
        block._heroUpgrade = upgrade;
        block.TargetType = track.Target;
        block.Tab = upgradeTab;
        block._icon->Sprite = track.Icon;
        block._titleField->SetText(upgrade->Title);
        menu.HeroUpgrades.emplace_back(block);
    }

    // Keyboard and gamepad walk the window's buttons; Esc or the back button closes it like the cross.
    engine::Ref<game::Menu> menuRef(menu);
    // The subscription holds a Ref and checks it, so a cancel that arrives after the menu is gone
    // is ignored.
    window.AddComponent<engine::FocusScope>().Canceled.Subscribe([menuRef] {
        if (menuRef) menuRef->Close();
    });
    menu.MenuObj = window;
    menu._workersListParent = buyContent._visual->GetTransform();
    menu._upgradesListParent = upgradeList;
    // Stored, not run: the worker lists are empty of worker cards when Build returns.
    menu._workerBuyTemplate = WorkerBuyTemplate(park, lack);
    menu._workerUpgradeTemplate = WorkerUpgradeTemplate(park, lack);
    menu._openedWorkersData = &park.OpenedWorkers;
    menu._workerTypeToGameTargetData = &translator;
    menu._workersProgressData = &park.WorkersProgress;
    menu._gameLoop = &park.GameLoop;
    // Only the window is switched off. The object with the canvas and Menu stays active, so the
    // menu is still there to open it.
    window.SetActive(false);
    return menu;
}

void MenuBuilder::BuildMenuSpot(SceneObject& spot, game::ParkSettings& park,
                                const game::WorkerTypeToGameTargetData& translator) {
    engine::World& w = spot.GetWorld();
    engine::World::BuildScope scope(w);
    // The box is 2.6 wide and deep and centred on the spot, so it reaches 1.3 to each side, and
    // its height of 2 centred at 1 makes it start at the ground.
    Colliders::TriggerBox(spot, {0, 1.0f, 0}, {2.6f, 2.0f, 2.6f});
    auto& zone = spot.AddComponent<game::TriggerListener>();
    auto& interactable = spot.AddComponent<game::Interactable>();

    // The fill ring round the spot, drawn over its pad.
    SceneObject& label = w.CreateObject("OpenFill", &spot.GetTransform());
    label.GetTransform().SetLocalPosition({0, 0.2f, 0});
    auto& canvas = label.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    // 1.6 / 200 = 0.008 world units per canvas unit, which makes the 200-unit ring 1.6 across,
    // well within the trigger box.
    canvas.WorldUnitsPerUnit = 1.6f / 200.0f;
    label.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    SceneObject& ring = Element(w, label.GetTransform(), "Progress", {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& fill = Fill(ring, engine::Sprites::Ring, Rgb(0x8be35a));
    fill.RingThickness = 0.18f;
    fill.Fill = engine::FillMethod::Radial360;
    fill.Origin = engine::FillOrigin::Top;
    // The ring starts empty; Interactable is given this image to show progress on.
    fill.SetFillAmount(0);
    interactable.SetProgressFill(&fill);

    auto& opener = spot.AddComponent<game::MenuOpener>();
    opener._interactionZone = zone;
    opener._gameLoop = &park.GameLoop;
    opener._openDuration = 0.8f;
    // In front of the pad, toward the camera, and outside its zone: a keeper staged there for the stack
    // preview must not open the menu again.
    SceneObject& stay = w.CreateObject("StayPoint", &spot.GetTransform());
    // The zone ends 1.3 from the centre, so 2.4 leaves 1.1 between its edge and this point, more
    // than the keeper's radius of 0.4. Enlarging the trigger box means checking this distance
    // again.
    stay.GetTransform().SetLocalPosition({0, 0, -2.4f});
    opener.StayPoint = stay.GetTransform();

    // Everything visible of the spot goes with its visual (hidden until the first menu target).
    SceneObject& visual = w.CreateObject("Visual", &spot.GetTransform());
    // The meshes are collected first and moved afterwards, because SetParent changes the very
    // child list that the loop walks. The check looks at direct children alone; anything deeper
    // travels with its parent. Meshes added to the spot after this call stay outside Visual and
    // would not be hidden with it.
    std::vector<Transform*> looks;
    for (Transform* child : spot.GetTransform().Children())
        if (child->Owner().GetComponent<engine::MeshRenderer>()) looks.push_back(child);
    for (Transform* t : looks)
        t->SetParent(&visual.GetTransform(), false);
    // The ring's object has no MeshRenderer, so the loop passes it by and it is moved by hand.
    // StayPoint stays outside, and the target below is created outside too, so hiding the visual
    // does not switch them off.
    label.GetTransform().SetParent(&visual.GetTransform(), false);
    opener._visual = visual;

    SceneObject& targetObject = w.CreateObject("WorkerTarget", &spot.GetTransform());
    auto& target = targetObject.AddComponent<game::WorkerTarget>();
    target.SetGameLoop(park.GameLoop);
    target.SetPointer(&TargetPointer::Add(targetObject, 3.0f));
    target.SetCameraTarget(&spot.GetTransform());
    target.WorkersMenuGroup = {game::GameTargetType::CashierAI, game::GameTargetType::CatcherAIMainRoom,
                               game::GameTargetType::CatcherAILeftRoom,
                               game::GameTargetType::CatcherAIRightRoom};
    // The keeper's tracks come from the table, so a track added there joins the group without a
    // change here, while a new kind of worker has to be added to the list above.
    for (const game::HeroUpgradeTrackRow& track : game::HeroUpgradeTracks)
        target.WorkersMenuGroup.push_back(track.Target);
    target._menuOpener = opener;
    target._workerTypeToGameTargetData = &translator;
    target._workersUIData = &park.WorkersUI;
    target._workersProgressData = &park.WorkersProgress;
    target._moneyCounter = &park.MoneyCounter;
    // Handed over after the loop has completed the group, so the opener gets the workers and the
    // keeper's tracks alike.
    opener._menuGroup = target.WorkersMenuGroup;
}

} // namespace content
