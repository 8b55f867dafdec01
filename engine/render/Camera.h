// A perspective camera: view and projection matrices for the renderer, and the conversions
// between world points, screen pixels (lower-left origin, as Input reports them) and rays.
//
// The camera looks along its transform's forward axis (+z local) with its up axis up the screen
// and its right axis to the right, so the view matrix mirrors z into the usual clip-space
// convention (looking down -z). Faces wound counter-clockwise in the world therefore appear
// clockwise on screen; a renderer that culls sets its front face to clockwise.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged kMainCameraTag; failing that, the
    // first enabled camera; nullptr when the scene has none.
    static Camera* main(const Scene& scene);

    // Vertical field of view in degrees, kept within (0, 180).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Clip planes in world units; near stays positive and far beyond near.
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);

    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }

    // The part of the display the scene is drawn in, in pixels from the lower-left corner; none
    // for all of it. Outside it only the backdrop and the UI show, so nothing of the scene (a
    // block falling in, a burst) ever passes in front of a band the UI keeps for itself.
    const std::optional<Rect>& drawArea() const { return drawArea_; }
    void SetDrawArea(std::optional<Rect> area) { drawArea_ = area; }

    // Width over height of the scene's display.
    float aspect() const;
    // The whole display, in pixels.
    Rect pixelRect() const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // x, y in pixels; z is the distance in front of the camera along its forward axis in world
    // units (zero or negative for points level with or behind the camera, whose x and y are
    // then not meaningful).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point at pixel (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The ray from the near plane through the pixel, pointing away from the camera.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ScreenPointToRay(Vec3 screen) const { return ScreenPointToRay(Vec2(screen)); }

private:
    Vec2 ScreenToNdc(Vec2 screen) const;

    std::optional<Rect> drawArea_;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace engine
