// The link template.
#include "game/connections/LinkFactory.h"

#include "engine/core/GameObject.h"
#include "game/connections/Link.h"

namespace game {

engine::TemplatePtr MakeLinkTemplate() {
    return engine::MakeTemplate("Link", [](engine::GameObject& root) { root.AddComponent<Link>(); });
}

}  // namespace game
