// Root canvases and the draw order of UI trees.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/StableSort.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Flattens the UI trees of a scene into one draw list. Root canvases are filtered and sorted
// first, then each tree is walked with a parent before its children, and an inactive or destroyed
// object cuts off its whole subtree. A nested canvas comes out within its parent's walk, where its
// sortingOrder has no effect.
void CollectActive(GameObject& object, std::vector<GameObject*>& out) {
    if (object.destroyed() || !object.activeSelf()) return;
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectActive(child->gameObject(), out);
}
}  // namespace

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas above counts too, so disabling a root does not turn the canvases below it
    // into roots.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> roots = scene.ObjectsOfType<Canvas>();
    std::erase_if(roots, [](const Canvas* c) { return !c->enabled() || !c->isRootCanvas(); });
    // Stability settles ties: A, B, C with orders 1, 0, 1 become B, A, C.
    StableSort(roots, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<GameObject*> Canvas::ObjectsInDrawOrder(const Scene& scene) {
    std::vector<GameObject*> out;
    for (Canvas* c : RootCanvasesInDrawOrder(scene)) CollectActive(c->gameObject(), out);
    return out;
}

}  // namespace engine
