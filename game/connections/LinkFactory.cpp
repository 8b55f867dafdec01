// The link template.
#include "game/connections/LinkFactory.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshNames.h"
#include "engine/render/MeshRenderer.h"
#include "game/connections/Link.h"

namespace game {

engine::TemplatePtr MakeLinkTemplate() {
    // Made once per call and captured by the builder, so the objects built from one template are
    // all handed the same material pointer.
    auto material = std::make_shared<engine::Material>("Jelly");
    return engine::MakeTemplate("Link", [material](engine::GameObject& root) {
        engine::MeshRenderer& body = root.AddComponent<engine::MeshRenderer>(engine::kMeshLink, material);
        Link& link = root.AddComponent<Link>();
        // Link::SetColor paints through this reference; left empty, SetupLink would set the height
        // but no colour.
        link.renderer = engine::Ref<engine::MeshRenderer>(body);
        link.boundCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    });
}

}  // namespace game
