// Link looks and its slide.
#include "game/connections/Link.h"

#include "engine/core/Transform.h"
#include "game/board/Block.h"

namespace game {

void Link::SetupLink(int value) {
    engine::Vec3 p = transform().position();
    p.y = Block::HeightForValue(value);
    transform().SetPosition(p);
}

void Link::MoveAndScaleWithDelay(engine::Vec3, float, float, Action) {}
void Link::MoveAndScale(engine::Vec3, float, Action) {}

}  // namespace game
