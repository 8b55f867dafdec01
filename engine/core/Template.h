// A template: a named factory that builds a fresh object tree under a given root, the code
// form of an authored prefab. Copies are made with Scene::Instantiate or the object pool.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct Template {
    std::string name;
    // Adds components and children to root, which is already named and placed.
    std::function<void(GameObject& root)> build;
    // The root's local scale in every copy.
    Vec3 scale{1.0f};
};

using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr MakeTemplate(std::string name, std::function<void(GameObject&)> build,
                                Vec3 scale = Vec3{1.0f}) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build), scale});
}

}  // namespace engine
