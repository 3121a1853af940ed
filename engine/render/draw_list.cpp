/*
 * Builds and chains the 2D transforms that drawing commands carry.
 */
#include "engine/render/draw_list.h"

#include <cmath>

namespace vx {

Transform2D Transform2D::about(Vec2 pivot, float degrees, Vec2 scale) {
    const float sine = std::sin(glm::radians(degrees));
    const float cosine = std::cos(glm::radians(degrees));
    Transform2D transform{Vec2(cosine, sine) * scale.x, Vec2(-sine, cosine) * scale.y};
    // The offset is still zero here, so this measures how far the pivot strayed and moves it back.
    transform.offset = pivot - transform(pivot);
    return transform;
}

Transform2D Transform2D::operator*(const Transform2D& inner) const {
    return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, (*this)(inner.offset)};
}

}  // namespace vx
