#include "frontend/GroundLayers.h"

namespace frontend {

using engine::Vector2;

bool GroundFillsView(const std::vector<GroundTile>& tiles, const engine::Matrix4& viewProj) {
    using engine::Vector3;
    using engine::Vector4;
    const engine::Matrix4 inverse = glm::inverse(viewProj);
    // The view's corner rays from the near to the far plane; the ground is flat and the view convex, so
    // a tile under all four corners is under every pixel.
    Vector3 from[4], to[4];
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const Vector4 n = inverse * Vector4(corners[i], -1.0f, 1.0f);
        const Vector4 f = inverse * Vector4(corners[i], 1.0f, 1.0f);
        if (n.w == 0.0f || f.w == 0.0f) return false;
        from[i] = Vector3(n) / n.w;
        to[i] = Vector3(f) / f.w;
    }
    constexpr float margin = 0.01f;
    for (const GroundTile& t : tiles) {
        bool fills = true;
        for (int i = 0; i < 4 && fills; ++i) {
            // Seen from above, within the view's depth.
            const float dy = to[i].y - from[i].y;
            const float s = dy < 0.0f ? (t.Top - from[i].y) / dy : -1.0f;
            if (s < 0.0f || s > 1.0f) {
                fills = false;
                break;
            }
            const Vector3 hit = from[i] + (to[i] - from[i]) * s;
            fills = hit.x > t.Min.x + margin && hit.x < t.Max.x - margin && hit.z > t.Min.y + margin &&
                    hit.z < t.Max.y - margin;
        }
        if (fills) return true;
    }
    return false;
}

} // namespace frontend
