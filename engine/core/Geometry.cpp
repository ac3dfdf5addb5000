/*
 * Maps rectangles through a transform and inverts transforms, returning new values and leaving the
 * transform itself unchanged.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::applyRect(const Rect& r) const {
    const Vec2 corners[4] = {
        apply({r.getMinX(), r.getMinY()}),
        apply({r.getMaxX(), r.getMinY()}),
        apply({r.getMinX(), r.getMaxY()}),
        apply({r.getMaxX(), r.getMaxY()}),
    };
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared:
    // scaling(-1, 1) turns {0, 0, 2, 1} into {-2, 0, 2, 1}.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::invert() const {
    const float det = a * d - b * c;
    // Avoids dividing by zero; only an exact zero counts as singular.
    if (det == 0.0f) return identity();
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
