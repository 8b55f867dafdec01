// Block looks and moves.
#include "game/board/Block.h"

namespace game {

float Block::HeightForValue(int value) { return static_cast<float>(value - kGoldValue) * 0.25f; }

int Block::ColorIndexForValue(int value) { return (value - 1) % 10; }

engine::Color Block::ColorForValue(int /*value*/) { return engine::Color{1.0f}; }

void Block::SetupBlock(int newValue, bool /*playMergeAnimation*/) {
    if (engine::Transform* body = blockVisualsTR.get()) body->SetLocalPosition({0.0f, HeightForValue(newValue), 0.0f});
    value = newValue;
}

void Block::ActivateMergeParticle(engine::Color) {}
void Block::ActivatePerfectParticle() {}
void Block::WinAnimation(float) {}
void Block::Move(engine::Vec3, engine::Vec3) {}
void Block::MoveWithDelay(engine::Vec3, engine::Vec3, float) {}
void Block::MoveWithDelay(engine::Vec3, float, Action) {}
void Block::MoveWithDelay(engine::Vec3, float, Action, Action) {}
void Block::SetColor(engine::Color) {}
void Block::TweenToTile(engine::Vec3, float, Action, Action) {}

}  // namespace game
