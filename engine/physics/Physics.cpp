// The nearest-hit ray cast over the scene's colliders.
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/StableSort.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const Scene& scene, const Ray& ray, float maxDistance, LayerMask layerMask) {
    std::optional<RaycastHit> nearest;
    for (BoxCollider* collider : scene.ObjectsOfType<BoxCollider>()) {
        // Filtered first, so that a box left out never runs its fitter or the slab test.
        if (!collider->isActiveAndEnabled() || !layerMask.Contains(collider->gameObject().layer())) continue;
        // The search range shrinks with each hit: with a maximum of 100 and a hit at 10, later
        // boxes are tested only up to 10.
        const float limit = nearest ? nearest->distance : maxDistance;
        auto hit = collider->Intersect(ray, limit);
        // Intersect accepts a hit exactly at the limit, so a second box at 10 gets this far.
        // Dropping equals keeps the earlier one.
        if (!hit || (nearest && hit->distance >= nearest->distance)) continue;
        nearest = RaycastHit{Ref<BoxCollider>(*collider), Ref<GameObject>(collider->gameObject()), hit->point,
                             hit->normal, hit->distance};
    }
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Scene& scene, const Ray& ray, float maxDistance, LayerMask layerMask) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* collider : scene.ObjectsOfType<BoxCollider>()) {
        if (!collider->isActiveAndEnabled() || !layerMask.Contains(collider->gameObject().layer())) continue;
        // Tested against the full distance, since a nearer hit rules out none of the others here.
        if (auto hit = collider->Intersect(ray, maxDistance))
            hits.push_back(RaycastHit{Ref<BoxCollider>(*collider), Ref<GameObject>(collider->gameObject()), hit->point,
                                      hit->normal, hit->distance});
    }
    // Stability keeps ties in scene order: boxes A at 5, B at 2 and C at 2 come out as B, C, A.
    StableSort(hits, [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
