// The sparks are laid out on a fixed fan, so every celebration looks alike and a screenshot of
// it is the same from run to run.
#include "game/gui/ResultCelebration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/settings/SettingEntry.h"
#include "game/settings/SettingsManager.h"

namespace game {

namespace {
const engine::Color kSparkGold{1.0f, 0.82f, 0.25f, 1.0f};
const engine::Color kSparkPale{1.0f, 0.95f, 0.7f, 1.0f};
constexpr float kSparkSize = 26.0f;
// Units per second squared pulling a spark down as it slows.
constexpr float kSparkFall = 520.0f;
}  // namespace

void ResultCelebration::Start() {
    _calm = SettingsManager::IsOn(setting::kReducedMotion);
    if (engine::Image* halo = glow.get()) halo->color.a = 0.0f;
    if (_calm) return;
    for (int i = 0; i < kSparks; ++i) {
        engine::GameObject* layer = sparkLayer.get();
        engine::GameObject& object =
            scene().CreateObject("Spark" + std::to_string(i), layer ? &layer->transform() : &transform());
        auto& rt = object.AddComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
        const float size = kSparkSize * (i % 3 == 0 ? 1.3f : 1.0f);
        rt.sizeDelta = {size, size};
        auto& image = object.AddComponent<engine::Image>();
        image.color = i % 2 == 0 ? kSparkGold : kSparkPale;
        image.raycastTarget = false;
        // An upward fan, a little ragged: the golden angle spreads them without a visible pattern.
        const float angle = 0.15f + 2.84f * static_cast<float>(i) / static_cast<float>(kSparks - 1) +
                            0.12f * std::sin(2.39996f * static_cast<float>(i));
        _sparks.push_back({rt, image, {std::cos(angle), std::sin(angle)}, 0.65f + 0.35f * std::fmod(0.618f * float(i), 1.0f)});
    }
    Place(0.0f);
}

void ResultCelebration::Update() {
    if (finished()) return;
    _elapsed = std::min(_elapsed + scene().time().unscaledDeltaTime(), kBurstSeconds * kBursts);
    if (_calm) {
        // One slow swell of light, which then stays.
        if (engine::Image* halo = glow.get()) halo->color.a = 0.55f * std::min(_elapsed / kBurstSeconds, 1.0f);
        return;
    }
    Place(finished() ? kBurstSeconds : std::fmod(_elapsed, kBurstSeconds));
}

// t: seconds into the current burst. Each spark flies out fast, slows, sinks and fades.
void ResultCelebration::Place(float t) {
    const float share = t / kBurstSeconds;
    const float out = 1.0f - (1.0f - share) * (1.0f - share);
    for (const Spark& spark : _sparks) {
        engine::RectTransform* rt = spark.rect.get();
        engine::Image* image = spark.image.get();
        if (!rt || !image) continue;
        rt->anchoredPosition = spark.heading * (kReach * spark.speed * out) - engine::Vec2(0.0f, kSparkFall * t * t * 0.5f);
        image->color.a = share >= 1.0f ? 0.0f : 1.0f - share * share;
    }
}

}  // namespace game
