// Fitting a box into a perspective camera's frame with the camera's rotation fixed.
//
// In the camera's own axes a corner at (x, y, z) projects to x / (z tan) on the screen. Moving
// the camera by a along its right axis and back by w along its forward axis turns that into
// (x - a) / ((z + w) tan), and "inside [lo, hi]" becomes two inequalities linear in a and w.
// For each axis the least w that leaves some a satisfying all corners has a closed form (the
// worst pair of corners), and the a is then the middle of what is left.
//
// The corners keep to the bounding area, while the focus aims at the middle of the fitted one:
// a bounding area cut down by a panel at one side pushes the box away from it only as far as
// the panel reaches, and leaves it where it was when the box is clear of the panel anyway.
#include "engine/render/CameraFraming.h"

#include <algorithm>
#include <array>
#include <vector>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"

namespace engine {

namespace {

std::array<Vec3, 8> Corners(Vec3 lo, Vec3 hi) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) corners[std::size_t(i)] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    return corners;
}

// One screen axis: each corner's offset along it (s) and along the view (z) and the frame's
// bounds it keeps to on it, as tangents of the view angle (lo < hi); where the focus aims, as
// the same tangent.
struct AxisFit {
    struct Corner {
        float s = 0.0f, z = 0.0f, lo = -1.0f, hi = 1.0f;
    };
    std::vector<Corner> corners;
    float aim = 0.0f;

    void Add(float s, float z, float lo, float hi) { corners.push_back({s, z, lo, hi}); }

    // The least backing-off that lets every corner inside: for each pair, the one pushing
    // against its upper bound and the other against its lower bound.
    float LeastBack() const {
        float worst = -std::numeric_limits<float>::max();
        for (const Corner& a : corners)
            for (const Corner& b : corners) {
                worst = std::max(worst, ((a.s - a.hi * a.z) - (b.s - b.lo * b.z)) / (a.hi - b.lo));
            }
        return worst;
    }
    // The sideways shift at that backing-off that brings the focus (at fs, fz) nearest the
    // frame's middle while every corner stays inside.
    float Shift(float back, float fs, float fz) const {
        float least = -std::numeric_limits<float>::max(), most = std::numeric_limits<float>::max();
        for (const Corner& c : corners) {
            least = std::max(least, c.s - c.hi * (c.z + back));
            most = std::min(most, c.s - c.lo * (c.z + back));
        }
        if (least >= most) return 0.5f * (least + most);
        return std::clamp(fs - aim * (fz + back), least, most);
    }
};

}  // namespace

Rect CameraFraming::FittedArea() const {
    const Display& display = scene().display();
    const Rect area = frameArea ? frameArea(display) : display.safeArea();
    const float inset = std::clamp(margin, 0.0f, 0.45f) * std::min(area.width, area.height);
    return {area.x + inset, area.y + inset, std::max(area.width - 2.0f * inset, 1.0f),
            std::max(area.height - 2.0f * inset, 1.0f)};
}

Rect CameraFraming::BoundingArea() const { return BoundingArea(FittedArea()); }

Rect CameraFraming::BoundingArea(const Rect& fitted) const {
    if (!keepWithin) return fitted;
    const std::optional<Rect> within = keepWithin(scene().display());
    return within ? Intersect(fitted, *within) : fitted;
}

Rect CameraFraming::Intersect(const Rect& fitted, const Rect& within) {
    const float left = std::max(fitted.x, within.x), right = std::min(fitted.x + fitted.width, within.x + within.width);
    const float bottom = std::max(fitted.y, within.y), top = std::min(fitted.y + fitted.height, within.y + within.height);
    // Nothing left to keep to: the fitted area still gives the box a place.
    if (right - left < 1.0f || top - bottom < 1.0f) return fitted;
    return {left, bottom, right - left, top - bottom};
}

CameraFraming::FitKey CameraFraming::CurrentKey() const {
    const Camera* camera = gameObject().GetComponent<Camera>();
    const Rect fitted = FittedArea();
    const std::optional<Rect> preferred = preferWithin ? preferWithin(scene().display()) : std::nullopt;
    return FitKey{scene().display().width(), scene().display().height(), fitted, BoundingArea(fitted), preferred, boundsMin,
                  boundsMax, focus, keptBox, shape, margin, camera ? camera->fieldOfView() : 0.0f};
}

void CameraFraming::Update() {
    const FitKey key = CurrentKey();
    if (fitted_ == key) {
        // A glide cut short from outside (every tween killed) still ends where the fit asks.
        if (glideTarget_ && !glide_.IsActive()) transform().SetPosition(*std::exchange(glideTarget_, std::nullopt));
        return;
    }
    if (glideTime > 0.0f && fitted_ && Freed(*fitted_, key))
        GlideToFit();
    else
        Refit();
}

// Only the area kept to changed, and it grew: a panel went away, and the box may take room it
// gave up. A panel coming moves the box out of its way at once, before it covers any of it.
bool CameraFraming::Freed(const FitKey& before, const FitKey& now) {
    FitKey same = now;
    same.bounding = before.bounding;
    if (!(same == before)) return false;
    const Rect &a = before.bounding, &b = now.bounding;
    return b.x <= a.x && b.y <= a.y && b.x + b.width >= a.x + a.width && b.y + b.height >= a.y + a.height;
}

void CameraFraming::GlideToFit() {
    const Vec3 from = transform().position();
    Refit();
    const Vec3 to = transform().position();
    if (glm::distance(from, to) < 1e-5f) return;
    transform().SetPosition(from);
    glide_ = Move(transform(), to, glideTime).SetName("camera glide");
    glideTarget_ = to;
}

CameraFraming::Placement CameraFraming::Place(const Camera& camera, const Rect& area, const Rect& bounding) const {
    const Display& display = scene().display();
    const float tanY = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    const float tanX = tanY * camera.aspect();
    // The frame's edges as tangents of the view angle along each screen axis.
    auto toTangent = [](float pixel, float size, float tangent) { return (pixel / size * 2.0f - 1.0f) * tangent; };
    const float w = float(display.width()), h = float(display.height());

    const Transform& t = transform();
    const Vec3 right = t.right(), up = t.up(), forward = t.forward();
    const Vec3 centre = 0.5f * (boundsMin + boundsMax);
    // The box keeps to the fitted area, and the part of it a panel may not cover to the
    // bounding area too.
    const float fitLeft = toTangent(area.x, w, tanX), fitRight = toTangent(area.x + area.width, w, tanX);
    const float fitBottom = toTangent(area.y, h, tanY), fitTop = toTangent(area.y + area.height, h, tanY);
    const bool bounded = !(bounding == area);
    const bool keptApart = bounded && keptBox.has_value();
    AxisFit across, upward;
    across.aim = 0.5f * (fitLeft + fitRight);
    upward.aim = 0.5f * (fitBottom + fitTop);
    float nearest = std::numeric_limits<float>::max();
    auto addCorners = [&](const Box& box, const Rect& within) {
        const float left = toTangent(within.x, w, tanX), rightEdge = toTangent(within.x + within.width, w, tanX);
        const float bottom = toTangent(within.y, h, tanY), top = toTangent(within.y + within.height, h, tanY);
        for (const Vec3& corner : Corners(box.min, box.max)) {
            const Vec3 d = corner - centre;
            const float z = glm::dot(d, forward);
            across.Add(glm::dot(d, right), z, left, rightEdge);
            upward.Add(glm::dot(d, up), z, bottom, top);
            nearest = std::min(nearest, z);
        }
    };
    if (shape.empty()) addCorners({boundsMin, boundsMax}, keptApart ? area : bounding);
    for (const Box& part : shape) addCorners(part, keptApart ? area : bounding);
    if (keptApart) addCorners(*keptBox, bounding);
    // Every corner also stays beyond the near clip plane.
    const float back = std::max({across.LeastBack(), upward.LeastBack(), camera.nearClipPlane() - nearest + 0.01f});
    const Vec3 f = focus.value_or(centre) - centre;
    const float fz = glm::dot(f, forward);
    return {back, centre + across.Shift(back, glm::dot(f, right), fz) * right + upward.Shift(back, glm::dot(f, up), fz) * up -
                      back * forward};
}

void CameraFraming::Refit() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera) return;
    glide_.Kill();
    glideTarget_.reset();
    const Display& display = scene().display();
    if (drawInFrameArea) camera->SetDrawArea(frameArea ? frameArea(display) : display.safeArea());
    const Rect area = FittedArea();
    const Rect bounding = BoundingArea(area);
    Placement placed = Place(*camera, area, bounding);
    // A preferred area is kept to where it costs the box nothing of its size.
    if (preferWithin && bounding == area) {
        if (const std::optional<Rect> preferred = preferWithin(display)) {
            const Rect within = Intersect(area, *preferred);
            const Placement there = Place(*camera, area, within);
            if (there.back <= placed.back + 1e-4f * std::max(1.0f, std::abs(placed.back))) placed = there;
        }
    }
    Transform& t = transform();
    t.SetPosition(placed.position);
    const float back = placed.back;
    if (camera->farClipPlane() < back * 3.0f) camera->SetClipPlanes(camera->nearClipPlane(), back * 3.0f);
    fitted_ = CurrentKey();
}

}  // namespace engine
