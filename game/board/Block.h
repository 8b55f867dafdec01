// One jelly block: its value decides its colour and height; it slides between tiles, bursts
// when its value rises, and turns gold at the end of a won round.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/rules/Board.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
}  // namespace engine

namespace game {

class JellyController;

class Block : public engine::Component {
public:
    using Action = std::function<void()>;

    // Value rules shared with the link visual. The gold value is the rules' win value.
    static constexpr int kGoldValue = rules::Board::kWinValue;
    // The visual body's local height for a value: 0 at the gold value, lower for each value below.
    static float HeightForValue(int value);
    // The visual body in its own space: a rounded column kBodyHalfWidth to each side of its
    // axis, from kBodyBottom up to kBodyTop, so that any value's body (never below -2.25)
    // shows above the board and the bottom stays under it at the gold height.
    static constexpr float kBodyTop = 2.55f;
    static constexpr float kBodyBottom = -0.3f;
    static constexpr float kBodyHalfWidth = 0.4f;
    // How far the visible body's top stands above the block's origin (its tile's plane) at rest.
    static float TopForValue(int value) { return HeightForValue(value) + kBodyTop; }
    // Index into the configured colours: the cycle is ten long, whatever the table's length.
    static int ColorIndexForValue(int value);
    static engine::Color ColorForValue(int value);

    // The material float the renderer reads to draw the value on the block's top face; 0 draws
    // nothing.
    static constexpr const char* kNumberParameter = "_Number";
    // How strongly the body glows from within, 0 to 1: the values near the win shine so that
    // they read as precious.
    static constexpr const char* kPreciousParameter = "_Precious";
    static float PreciousGlow(int value);
    // 1 draws the body's edges dark, so that each block stands apart from its neighbours.
    static constexpr const char* kOutlineParameter = "_Outline";

    // A merge's new value bursts as big as the group that made it (groupSize blocks).
    void SetupBlock(int newValue, bool playMergeAnimation, int groupSize = 2);
    // Colour and number again, after the palette or the numbers switch changed.
    void RefreshLook();
    // Lifts the body's colour towards white by amount (0 shows its own colour): the hint's mark.
    void Glow(float amount);
    // Darkens the body towards the board's shade by amount (0 shows its own colour), so that
    // other blocks stand out; kept through value and palette changes until set again.
    void Dim(float amount);
    float dimmed() const { return _dim; }
    // A tap that merges nothing: a small shake (none under reduced motion).
    void RejectTap();
    bool IsWobbling() const;
    void ActivateMergeParticle(engine::Color color, int groupSize = 2);
    // The burst for a merge of groupSize blocks: more particles flying faster for a bigger
    // group, up to a cap; under reduced motion always the plain one.
    static engine::ParticleSystem::Settings BurstFor(const engine::ParticleSystem::Settings& plain, int groupSize);
    void ActivatePerfectParticle();
    void WinAnimation(float duration);

    void MoveWithDelay(engine::Vec3 tilePosition, engine::Vec3 direction, float delay);
    void MoveWithDelay(engine::Vec3 tilePosition, float delay, Action onMovementComplete);
    void MoveWithDelay(engine::Vec3 tilePosition, float delay, Action onMovementStart, Action onMovementComplete);
    // A move is scheduled or under way: the block is not yet where its tile holds it.
    bool IsMoving() const { return _lastMove.IsActive(); }
    // A move has set off and not yet arrived: the block is between tiles now.
    bool IsInMotion() const { return _lastMove.IsPlaying(); }

    engine::Ref<JellyController> jellyController;
    engine::Ref<engine::Transform> blockVisualsTR;
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::ParticleSystem> mergeParticle;
    // What taps hit: from the board's plane up to the body's top, wherever the body stands.
    engine::Ref<engine::BoxCollider> hitBox;
    int value = 0;

    // The top of the visible body above the block's origin now (it rises in the win wave).
    float BodyTop() const;

protected:
    void Awake() override;

private:
    void SetColor(engine::Color color);
    void FollowBodyWithHitBox();
    void ShowNumber(int shown);
    void PlayJellyMergeWave();
    void LeanJelly(engine::Vec3 axis, float duration);
    void TweenToTile(engine::Vec3 tilePosition, float delay, Action onStart, Action onComplete);

    // The move scheduled last, which is the one that ends last.
    engine::Tween _lastMove;
    float _dim = 0.0f;
    // The template's burst, which a merge's burst grows from; taken at the first burst.
    std::optional<engine::ParticleSystem::Settings> _plainBurst;
};

}  // namespace game
