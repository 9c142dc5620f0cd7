/*
 * Sets the opacity of a group of images through one shared routine, which either tweens to the
 * value or writes it directly.
 */
#include "game/UI/ImagesVisibilityController.h"

#include "engine/tween/Tween.h"

namespace game {

void ImagesVisibilityController::Fade(float alpha, bool smooth) {
    for (auto& ref : _images) {
        engine::Image* image = ref.Get();
        if (!image) continue;
        // Needed for the instant case as well: a fade still running would go on overwriting the
        // alpha set below.
        engine::Tweens::Kill(*image);
        if (smooth)
            engine::Tweens::Fade(*image, alpha, FadeDuration);
        else
            image->SetAlpha(alpha);
    }
}

void ImagesVisibilityController::FastShow() {
    Fade(1.0f, false);
}
void ImagesVisibilityController::FastHide() {
    Fade(0.0f, false);
}
void ImagesVisibilityController::SmoothShow() {
    Fade(1.0f, true);
}
void ImagesVisibilityController::SmoothHide() {
    Fade(0.0f, true);
}

// Stops fades on the images that still exist, so none outlives this controller.
void ImagesVisibilityController::OnDestroy() {
    for (auto& ref : _images)
        if (ref) engine::Tweens::Kill(*ref);
}

} // namespace game
