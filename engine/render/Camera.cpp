// Camera matrices and screen conversions.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"

namespace engine {

// Picks the scene's main camera and converts between world points, pixels and rays. The matrices
// are rebuilt on each call from the transform, display size, field of view and clip planes, so a
// change to one of these shows in the next conversion. WorldToScreenPoint applies the
// view-projection matrix, ScreenPointToRay its inverse, and ScreenToWorldPoint walks along that
// ray.
Camera* Camera::main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* camera : scene.ObjectsOfType<Camera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
        if (!first) first = camera;
    }
    return first;
}

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) return;
    // The projection uses the tangent of half this angle, which is zero at 0 degrees and unbounded
    // at 180.
    fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!std::isfinite(nearPlane) || !std::isfinite(farPlane)) return;
    near_ = std::max(nearPlane, 0.001f);
    // Measured from near_ as just clamped, not from nearPlane: planes of -1 and -5 become 0.001
    // and 0.002.
    far_ = std::max(farPlane, near_ + 0.001f);
}

float Camera::aspect() const {
    const Display& display = scene().display();
    return static_cast<float>(display.width()) / static_cast<float>(display.height());
}

Rect Camera::pixelRect() const {
    const Display& display = scene().display();
    return Rect{0.0f, 0.0f, static_cast<float>(display.width()), static_cast<float>(display.height())};
}

Mat4 Camera::viewMatrix() const {
    // The camera's own scale is not part of its view.
    const Mat4 placement = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The flip comes after the inverse, so it acts in the camera's own axes: a point 5 units ahead
    // ends at z = -5.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

Mat4 Camera::projectionMatrix() const { return glm::perspective(glm::radians(fieldOfView_), aspect(), near_, far_); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.0f);
    // A point level with the camera has no projection; keep the division finite.
    const float w = std::abs(clip.w) < 1e-7f ? std::copysign(1e-7f, clip.w) : clip.w;
    const Rect rect = pixelRect();
    const float depth = glm::dot(world - transform().position(), transform().forward());
    return Vec3((clip.x / w + 1.0f) * 0.5f * rect.width + rect.x, (clip.y / w + 1.0f) * 0.5f * rect.height + rect.y,
                depth);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Ray ray = ScreenPointToRay(Vec2(screen));
    // The ray's direction is not the forward axis away from the centre: scale to reach depth z.
    const Vec3 forward = transform().forward();
    // The ray starts on the near plane, not at the camera, so that depth is already covered. With
    // near at 0.3 and z at 10, 9.7 remain, and dividing by along turns depth into the ray's own
    // parameter.
    const float originDepth = glm::dot(ray.origin - transform().position(), forward);
    const float along = glm::dot(ray.direction, forward);
    return ray.GetPoint((screen.z - originDepth) / along);
}

Vec2 Camera::ScreenToNdc(Vec2 screen) const {
    const Rect rect = pixelRect();
    return Vec2((screen.x - rect.x) / rect.width * 2.0f - 1.0f, (screen.y - rect.y) / rect.height * 2.0f - 1.0f);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Mat4 inverse = glm::inverse(viewProjectionMatrix());
    const Vec2 ndc = ScreenToNdc(screen);
    const Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
    const Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    // The inverse projection leaves w other than 1, so both points are divided by their w before
    // they are subtracted.
    const Vec3 origin = Vec3(nearPoint) / nearPoint.w;
    return Ray(origin, Vec3(farPoint) / farPoint.w - origin);
}

}  // namespace engine
