// What the renderer draws, and in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Scene;

// Checks which objects Canvas::ObjectsInDrawOrder lists for a scene and in what sequence, the
// first drawn coming first. This helper turns the returned pointers into names in the same order,
// so one comparison catches a missing, an extra and a misplaced object alike.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* o : objects) names.push_back(o->name());
    return names;
}

TEST(CanvasDrawOrder, CanvasBySortOrderThenDepthFirstSkippingWhatIsOff) {
    Scene scene;
    GameObject& top = scene.CreateObject("top");
    top.AddComponent<Canvas>().sortingOrder = 5;
    // Made after "top" but with the lower order, -1 against 5, so creation order cannot produce
    // the expected list.
    GameObject& bottom = scene.CreateObject("bottom");
    bottom.AddComponent<Canvas>().sortingOrder = -1;
    GameObject& a = scene.CreateObject("a", &bottom.transform());
    scene.CreateObject("a1", &a.transform());
    scene.CreateObject("b", &bottom.transform());
    GameObject& nested = scene.CreateObject("nested", &top.transform());
    // Sorted as a canvas of its own, -100 would put this ahead of "bottom"; the expected list has
    // it after its parent "top".
    nested.AddComponent<Canvas>().sortingOrder = -100;
    scene.CreateObject("hidden", &top.transform()).SetActive(false);
    GameObject& off = scene.CreateObject("off");
    off.AddComponent<Canvas>().SetEnabled(false);
    scene.CreateObject("not ui");

    EXPECT_EQ(Names(Canvas::ObjectsInDrawOrder(scene)),
              (std::vector<std::string>{"bottom", "a", "a1", "b", "top", "nested"}))
        << "a nested canvas draws inside its parent tree, whatever its own order";
}

}  // namespace
