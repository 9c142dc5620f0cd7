#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

namespace game {

/// Shows and hides a group of images together, at once or with a short fade.
class ImagesVisibilityController : public engine::Component {
public:
    static constexpr float FadeDuration = 0.2f; ///< seconds of SmoothShow / SmoothHide

    void SetImages(std::vector<engine::Ref<engine::Image>> images) { _images = std::move(images); }
    void AddImage(engine::Image& image) { _images.emplace_back(image); }
    const std::vector<engine::Ref<engine::Image>>& Images() const { return _images; }

    /// Alpha 1 / 0 at once (the rest of each colour is kept).
    void FastShow();
    void FastHide();
    /// Alpha to 1 / 0 over FadeDuration.
    void SmoothShow();
    void SmoothHide();

    void OnDestroy() override;

private:
    void Fade(float alpha, bool smooth);
    std::vector<engine::Ref<engine::Image>> _images;
};

} // namespace game
