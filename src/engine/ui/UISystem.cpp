#include "engine/ui/UISystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace {

// Walk matches these by their exact type.
static_assert(std::is_final_v<UIRect> && std::is_final_v<Image> && std::is_final_v<Text> &&
              std::is_final_v<Button> && std::is_final_v<CanvasGroup>);

glm::mat3 Translate2(Vector2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}
glm::mat3 Scale2(Vector2 s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}
glm::mat3 Rotate2(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c, s, 0);
    m[1] = glm::vec3(-s, c, 0);
    return m;
}

// Signed angle about z in radians, taken from the rotation itself so 350 degrees reads as -10.
float RollOf(const Quaternion& q) {
    const Vector3 right = q * Vec3::Right;
    return std::atan2(right.y, right.x);
}

// GetComponent for the final interface types, by exact type: far cheaper than its dynamic casts, and the
// layout asks every interface object (and every canvas's ancestors) each frame.
template <class T> T* PartOf(const SceneObject& o) {
    static_assert(std::is_final_v<T>);
    for (const auto& c : o.Components())
        if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
}

// The innermost shown scope an object sits in, or nullptr.
FocusScope* ScopeOf(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (auto* scope = t->Owner().GetComponent<FocusScope>(); scope && scope->IsActiveAndEnabled())
            return scope;
    return nullptr;
}

bool HasCanvasAncestor(const Canvas& c) {
    for (const Transform* t = c.GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* p = PartOf<Canvas>(t->Owner()); p && p->IsActiveAndEnabled()) return true;
    return false;
}

} // namespace

void UIElement::Corners(Vector2 out[4]) const {
    out[0] = ToScreenPoint({RectMin.x, RectMin.y});
    out[1] = ToScreenPoint({RectMax.x, RectMin.y});
    out[2] = ToScreenPoint({RectMax.x, RectMax.y});
    out[3] = ToScreenPoint({RectMin.x, RectMax.y});
}

float UIElement::PixelsPerUnit() const {
    return 0.5f * (glm::length(Vector2(ToScreen[0])) + glm::length(Vector2(ToScreen[1])));
}

bool UIElement::Contains(Vector2 screenPoint) const {
    const float det = glm::determinant(glm::mat2(ToScreen));
    if (std::abs(det) < 1e-12f) return false; // scaled to nothing
    const Vector2 local = Vector2(glm::inverse(ToScreen) * glm::vec3(screenPoint, 1.0f));
    constexpr float eps = 1e-4f;
    return local.x >= RectMin.x - eps && local.x <= RectMax.x + eps && local.y >= RectMin.y - eps &&
           local.y <= RectMax.y + eps;
}

void UISystem::Register(Canvas& canvas) {
    ++_activity;
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.push_back(&canvas);
}

void UISystem::Unregister(Canvas& canvas) {
    ++_activity;
    std::erase(_canvases, &canvas);
    // The cached list may point into the canvas's tree; it is rebuilt on the next Layout.
    _elements.clear();
}

void UISystem::OnFrameEnd(World&) {
    _elements.clear(); // objects may have been destroyed in this frame
}

void UISystem::CheckAncestry(Canvas& canvas) {
    const std::uint64_t structure = canvas.GetWorld().StructureVersion();
    if (canvas._ancestryStructure == structure && canvas._ancestryActivity == _activity) return;
    canvas._nested = HasCanvasAncestor(canvas);
    canvas._outerScope = ScopeOf(canvas.Owner());
    canvas._ancestryStructure = structure;
    canvas._ancestryActivity = _activity;
}

const std::vector<UIElement>& UISystem::Layout() {
    _elements.clear();
    std::vector<WorldCanvas>& worldCanvases = _worldCanvases;
    std::vector<Canvas*>& overlays = _overlays;
    worldCanvases.clear();
    overlays.clear();
    for (Canvas* c : _canvases) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->Mode == CanvasMode::WorldSpace) {
            if (!_view.HasCamera) continue;
            // The cheap tests first: most of a park's labels are behind the camera or off the screen.
            const Vector4 v = _view.View * Vector4(c->GetTransform().Position() + c->WorldOffset, 1.0f);
            Vector2 screen;
            float scale = 0;
            if (!OnScreen(*c, v, &screen, &scale)) continue;
            CheckAncestry(*c);
            if (c->_nested) continue;
            worldCanvases.push_back({v.z, c, screen, scale});
        } else {
            CheckAncestry(*c);
            if (!c->_nested) overlays.push_back(c);
        }
    }
    std::stable_sort(worldCanvases.begin(), worldCanvases.end(),
                     [](const WorldCanvas& a, const WorldCanvas& b) { return a.Depth > b.Depth; });
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    for (const WorldCanvas& w : worldCanvases)
        LayoutCanvas(*w.Of, w.Screen, w.Scale);
    for (Canvas* c : overlays)
        LayoutCanvas(*c);
    return _elements;
}

bool UISystem::OnScreen(const Canvas& canvas, Vector4 view, Vector2* screenOut, float* scaleOut) const {
    constexpr float minDepth = 0.05f;
    if (view.z <= minDepth) return false; // behind the camera
    const Vector4 clip = _view.Projection * view;
    const Vector2 ndc = Vector2(clip) / clip.w;
    const Vector2 screen = (ndc * 0.5f + 0.5f) * _view.ScreenSize;
    const float pixelsPerWorldUnit = _view.Projection[1][1] * _view.ScreenSize.y * 0.5f / view.z;
    const float s = canvas.WorldUnitsPerUnit * pixelsPerWorldUnit;
    // A park holds hundreds of labels over its rooms and piles; those far off the screen show nothing and
    // can be neither hit nor focused, so their trees are not walked. The margin of a few canvas sizes
    // keeps parts that stick out of the canvas's own rectangle (rising prices, badges) until they leave.
    const UIRect* rect = PartOf<UIRect>(canvas.Owner());
    const Vector2 size = rect ? rect->SizeDelta : Vector2(100, 100);
    const Vector3 lossy = canvas.GetTransform().LossyScale();
    const float reach =
        3.0f * std::max(std::abs(size.x * s * lossy.x), std::abs(size.y * s * lossy.y)) + 64.0f;
    if (screen.x < -reach || screen.y < -reach || screen.x > _view.ScreenSize.x + reach ||
        screen.y > _view.ScreenSize.y + reach)
        return false;
    if (screenOut) *screenOut = screen;
    if (scaleOut) *scaleOut = s;
    return true;
}

void UISystem::LayoutCanvas(Canvas& canvas, Vector2 screen, float s) {
    SceneObject& root = canvas.Owner();
    if (canvas.Mode == CanvasMode::ScreenSpaceOverlay) {
        const float scale = canvas.ScaleFactor(_view.ScreenSize);
        // The root fills the screen: its own space starts at the bottom-left corner.
        const Vector2 size = _view.ScreenSize / scale;
        const glm::mat3 toScreen = Scale2({scale, scale});
        Walk(root, toScreen, {0, 0}, size, 1.0f, true, 0, canvas, canvas._outerScope);
        return;
    }
    const Vector3 lossy = canvas.GetTransform().LossyScale();
    const glm::mat3 toScreen = Translate2(screen) * Scale2(Vector2(s * lossy.x, s * lossy.y));
    const UIRect* rect = PartOf<UIRect>(root);
    const Vector2 size = rect ? rect->SizeDelta : Vector2(100, 100);
    const Vector2 pivot = rect ? rect->Pivot : Vector2(0.5f);
    Walk(root, toScreen, -pivot * size, size, 1.0f, true, 0, canvas, canvas._outerScope);
}

void UISystem::Walk(SceneObject& object, const glm::mat3& parentToScreen, Vector2 parentMin,
                    Vector2 parentSize, float alpha, bool blocks, int depth, Canvas& canvas,
                    FocusScope* scope) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    // One pass over the components finds the parts (the first of each kind, every canvas group). The
    // layout runs over every interface object each frame, and the part types are final, so an exact type
    // match stands in for the dynamic casts of GetComponent at a fraction of their cost.
    const UIRect* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    FocusScope* ownScope = nullptr;
    bool scopeSeen = depth == 0; // the canvas object's own scope came with `scope`
    for (const auto& c : object.Components()) {
        const std::type_info& type = typeid(*c);
        if (type == typeid(UIRect)) {
            if (!rect) rect = static_cast<const UIRect*>(c.get());
        } else if (type == typeid(Image)) {
            if (!image) image = static_cast<Image*>(c.get());
        } else if (type == typeid(Text)) {
            if (!text) text = static_cast<Text*>(c.get());
        } else if (type == typeid(Button)) {
            if (!button) button = static_cast<Button*>(c.get());
        } else if (type == typeid(FocusScope)) {
            // Only the object's first scope counts, as GetComponent would find it.
            if (!scopeSeen) ownScope = static_cast<FocusScope*>(c.get());
            scopeSeen = true;
        } else if (type == typeid(CanvasGroup)) {
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->IsEnabled()) continue;
            alpha *= g->Alpha();
            blocks = blocks && g->BlocksPointer;
        }
    }
    if (alpha <= 0.0f) return; // invisible subtrees are neither drawn nor hit
    if (ownScope && ownScope->IsActiveAndEnabled()) scope = ownScope;

    glm::mat3 toScreen;
    Vector2 rectMin, size;
    if (depth == 0) {
        // The canvas object spans the canvas; its transform already placed the canvas.
        toScreen = parentToScreen;
        rectMin = parentMin;
        size = parentSize;
    } else {
        size = rect ? rect->SizeIn(parentSize) : parentSize;
        const Vector2 pivot = rect ? rect->Pivot : Vector2(0.5f);
        const Vector2 pivotPos = rect ? rect->PivotIn(parentMin, parentSize) : parentMin + parentSize * 0.5f;
        const Transform& t = object.GetTransform();
        const Vector3 lp = t.LocalPosition();
        const Vector3 ls = t.LocalScale();
        toScreen = parentToScreen * Translate2(pivotPos + Vector2(lp));
        // Most interface objects are neither turned nor scaled, and their factors would multiply by one:
        // the turn's arc tangent, sine and cosine are the dearest part of placing an object.
        const Quaternion q = t.LocalRotation();
        if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) toScreen = toScreen * Rotate2(RollOf(q));
        if (ls.x != 1.0f || ls.y != 1.0f) toScreen = toScreen * Scale2(Vector2(ls));
        rectMin = -pivot * size;
    }

    if (image && !image->IsEnabled()) image = nullptr;
    if (text && !text->IsEnabled()) text = nullptr;
    if (button && !button->IsEnabled()) button = nullptr;
    if (image || text || button) {
        UIElement e;
        e.Object = &object;
        e.OwnerCanvas = &canvas;
        e.ImagePart = image;
        e.TextPart = text;
        e.ButtonPart = button;
        e.ToScreen = toScreen;
        e.RectMin = rectMin;
        e.RectMax = rectMin + size;
        e.Alpha = alpha;
        e.BlocksPointer = blocks && (button || (image && image->RaycastTarget));
        e.Depth = depth;
        e.Scope = scope;
        _elements.push_back(e);
    }
    for (Transform* child : object.GetTransform().Children())
        Walk(child->Owner(), toScreen, rectMin, size, alpha, blocks, depth + 1, canvas, scope);
}

const UIElement* UISystem::TopmostBlocking(Vector2 screenPoint) {
    Layout();
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it)
        if (it->BlocksPointer && it->Contains(screenPoint)) return &*it;
    return nullptr;
}

Button* UISystem::ButtonAt(Vector2 screenPoint) {
    const UIElement* e = TopmostBlocking(screenPoint);
    if (!e || !e->ButtonPart || !e->ButtonPart->CanBeClicked()) return nullptr;
    return e->ButtonPart;
}

bool UISystem::BlocksPointer(Vector2 screenPoint) {
    return TopmostBlocking(screenPoint) != nullptr;
}

bool UISystem::PointerDown(Vector2 screenPoint) {
    if (Button* old = _pressed.Get()) old->_pressed = false;
    _pressed.Reset();
    const UIElement* e = TopmostBlocking(screenPoint);
    if (!e) return false;
    if (e->ButtonPart && e->ButtonPart->CanBeClicked()) {
        _pressed.Reset(e->ButtonPart);
        e->ButtonPart->_pressed = true;
    }
    return true;
}

bool UISystem::PointerUp(Vector2 screenPoint) {
    Button* b = _pressed.Get();
    _pressed.Reset();
    if (!b) return false;
    b->_pressed = false;
    if (ButtonAt(screenPoint) != b) return false; // slid off before letting go
    return b->Click();
}

bool UISystem::Tap(Vector2 screenPoint) {
    if (!PointerDown(screenPoint)) return false;
    return PointerUp(screenPoint);
}

namespace {
Button* FindIn(SceneObject& o, std::string_view name) {
    if (!o.ActiveSelf() || o.IsDestroying()) return nullptr;
    if (o.Name() == name)
        if (Button* b = o.GetComponent<Button>(); b && b->IsEnabled()) return b;
    for (Transform* child : o.GetTransform().Children())
        if (Button* b = FindIn(child->Owner(), name)) return b;
    return nullptr;
}
} // namespace

Button* UISystem::FindButton(std::string_view objectName) const {
    for (Canvas* c : _canvases) {
        if (!c->IsActiveAndEnabled()) continue;
        if (Button* b = FindIn(c->Owner(), objectName)) return b;
    }
    return nullptr;
}

bool UISystem::TapByName(std::string_view objectName) {
    Button* b = FindButton(objectName);
    return b && b->Click();
}

FocusScope* UISystem::ShownScope() {
    Layout();
    // The scope of the last element drawn is the one on top.
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it)
        if (it->Scope) return it->Scope;
    return nullptr;
}

std::vector<Button*> UISystem::FocusableButtons(const FocusScope& scope) {
    std::vector<Button*> out;
    for (const UIElement& e : _elements)
        if (e.ButtonPart && e.ButtonPart->CanBeClicked() && e.Scope == &scope &&
            std::find(out.begin(), out.end(), e.ButtonPart) == out.end())
            out.push_back(e.ButtonPart);
    return out;
}

void UISystem::SetFocus(Button* button) {
    _focused.Reset(button);
}

void FocusScope::OnEnable() {
    UISystem::Of(GetWorld()).ScopeActivityChanged();
}

void FocusScope::OnDisable() {
    UISystem::Of(GetWorld()).ScopeActivityChanged();
}

bool UISystem::HasFocusScope() {
    return ShownScope() != nullptr;
}

Button* UISystem::FocusedButton() {
    FocusScope* scope = ShownScope();
    Button* focused = _focused.Get();
    if (!scope || !focused) return nullptr;
    const std::vector<Button*> buttons = FocusableButtons(*scope);
    return std::find(buttons.begin(), buttons.end(), focused) != buttons.end() ? focused : nullptr;
}

bool UISystem::MoveFocus(int step) {
    FocusScope* scope = ShownScope();
    if (!scope) return false;
    const std::vector<Button*> buttons = FocusableButtons(*scope);
    if (buttons.empty()) return false;
    const int n = static_cast<int>(buttons.size());
    auto at = std::find(buttons.begin(), buttons.end(), _focused.Get());
    int index = 0;
    if (at == buttons.end())
        index = step >= 0 ? 0 : n - 1;
    else
        index = ((static_cast<int>(at - buttons.begin()) + step) % n + n) % n;
    _focused.Reset(buttons[static_cast<std::size_t>(index)]);
    return true;
}

bool UISystem::ClickFocused() {
    Button* b = FocusedButton();
    return b && b->Click();
}

bool UISystem::CancelFocusScope() {
    FocusScope* scope = ShownScope();
    if (!scope) return false;
    _focused.Reset();
    scope->Canceled.Raise();
    return true;
}

} // namespace engine
