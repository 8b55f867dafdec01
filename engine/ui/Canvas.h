// The root of a UI tree: a screen-space overlay covering the whole display, drawn above the 3D
// scene. Root canvases are drawn in ascending sort order; a canvas nested inside another UI
// tree is laid out like any rectangle and drawn in its parent tree's order.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Scene;

class Canvas : public Component {
public:
    // Higher draws later, on top. Equal orders draw in the order the canvases were made.
    int sortingOrder = 0;

    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;
    // Pixels per unit of its layout: its CanvasScaler's factor, or 1 without an enabled one.
    float scaleFactor() const;

    // The enabled root canvases of objects active in the scene, in draw order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene);
    // Every active object of every root canvas's tree, in draw order: canvas by canvas,
    // depth first in sibling order, so later entries draw on top of earlier ones.
    static std::vector<GameObject*> ObjectsInDrawOrder(const Scene& scene);

protected:
    // A canvas is a rectangle too (the display); make sure it has its rect transform.
    void Awake() override;
};

}  // namespace engine
