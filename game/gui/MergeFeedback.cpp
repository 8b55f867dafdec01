// The "+N" flights and the big-group words, on tweens so that a settled board shows neither.
#include "game/gui/MergeFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Canvas.h"
#include "game/board/Tile.h"
#include "game/board/TileScreenPoint.h"
#include "game/config/GameplayConfiguration.h"
#include "game/events/Handler.h"
#include "game/events/Message.h"
#include "game/events/Messenger.h"
#include "game/settings/SettingsManager.h"
#include "game/locale/Localization.h"

namespace game {

namespace {
// Shows what a landed merge earned. OnMergeLanded() listens while the component is enabled and
// feeds two independent effects: ShowGain() creates a fresh label for each merge and flies it to
// the score, while ShowWord() reuses one label for the praise of a big group. Each effect is a
// single tween from 0 to 1 whose callback works out position, scale and alpha from that one
// number. Points are kept in the layer's layout units, which is why screen points are divided by
// LayerScale().
const engine::Color kGainColor{1.0f, 0.93f, 0.45f, 1.0f};
constexpr float kGainFont = 76.0f;
// How far a "+N" rises above the block before it sets off, in layout units.
constexpr float kRise = 70.0f;
// The word pops a little past its size and settles in this share of its showing.
constexpr float kWordPopShare = 0.18f;
constexpr float kWordPop = 0.25f;
// And fades out over its last share.
constexpr float kFadeShare = 0.3f;

// Eases from 0 to 1 with no speed at either end; 0.5 stays 0.5. Expects t within 0 to 1.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Full until t = 0.7, half at 0.85, gone at 1. The max keeps alpha from dipping below zero.
float FadeOut(float t) { return t < 1.0f - kFadeShare ? 1.0f : std::max(0.0f, (1.0f - t) / kFadeShare); }
}  // namespace

std::string MergeFeedback::GainText(std::int32_t gained) { return "+" + LocalNumber(gained); }

void MergeFeedback::OnEnable() {
    Messenger<Tile*, int, int>::AddListener(Message::OnMergeLanded, Bind(this, &MergeFeedback::OnMergeLanded));
}

// Must name the same message and method as OnEnable(), so that the listener added there is the one
// removed.
void MergeFeedback::OnDisable() {
    Messenger<Tile*, int, int>::RemoveListener(Message::OnMergeLanded, Bind(this, &MergeFeedback::OnMergeLanded));
}

// The word label starts hidden; ShowWord() turns it on and its tween turns it off again.
void MergeFeedback::Start() {
    if (engine::TextLabel* word = wordLabel.get()) word->gameObject().SetActive(false);
}

void MergeFeedback::OnMergeLanded(Tile* tile, int gained, int groupSize) {
    const engine::Camera* camera = engine::Camera::main(scene());
    // The gain needs a place on screen and something earned. The word below depends only on the
    // group size, so it can appear without a gain.
    if (tile && camera && gained > 0) ShowGain(TileScreenPoint(scene(), *camera, *tile) / LayerScale(), gained);
    const std::string word = GameplayConfiguration::instance().WordForGroup(groupSize);
    if (!word.empty()) ShowWord(word);
}

// A factor on durations, so 0.5 makes both effects run twice as fast.
float MergeFeedback::Pace() { return SettingsManager::Current(setting::kSpeed) == 1 ? 0.5f : 1.0f; }

float MergeFeedback::LayerScale() const {
    const engine::GameObject* root = layer.get();
    const engine::Canvas* canvas = root ? root->GetComponentInParent<engine::Canvas>() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Callers divide by this, so a zero or negative scale is replaced by 1.
    return scale > 0.0f ? scale : 1.0f;
}

// The centre of the score on screen, in the same units as the start of the flight. Without a
// target the gain heads for the layer's origin.
engine::Vec2 MergeFeedback::TargetPoint() const {
    const engine::RectTransform* target = scoreTarget.get();
    if (!target) return engine::Vec2{0.0f};
    return target->screenRect().center() / LayerScale();
}

void MergeFeedback::ShowGain(engine::Vec2 from, std::int32_t gained) {
    engine::GameObject* parent = layer.get();
    if (!parent) return;
    engine::GameObject& object = scene().CreateObject("Gain", &parent->transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchoring to the lower-left corner lets a screen point divided by the scale serve directly
    // as the anchored position.
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {360.0f, 100.0f};
    rect.anchoredPosition = from;
    auto& label = object.AddComponent<engine::TextLabel>();
    label.text = GainText(gained);
    label.fontSize = kGainFont;
    label.color = kGainColor;
    // Finished gains destroy their objects and leave empty references behind. Clearing them here
    // keeps the list from growing with every merge.
    std::erase_if(_gains, [](const engine::Ref<engine::GameObject>& gain) { return !gain; });
    _gains.emplace_back(object);

    // Under reduced motion it stays on its block and only fades.
    const bool calm = SettingsManager::IsOn(setting::kReducedMotion);
    const engine::Vec2 risen = from + engine::Vec2{0.0f, kRise};
    // Read once at launch; the flight does not follow the score if it moves.
    const engine::Vec2 to = TargetPoint();
    const engine::Ref<engine::GameObject> held(object);
    // The rise as a share of the whole tween. Pace() stretches the tween as a whole, so this share
    // holds at either speed.
    const float rise = kRiseSeconds / kGainSeconds;
    engine::TweensOf(scene())
        .Virtual(0.0f, 1.0f, kGainSeconds * Pace(),
                 [held, from, risen, to, calm, rise](float t) {
                     engine::GameObject* o = held.get();
                     if (!o) return;
                     auto* r = o->GetComponent<engine::RectTransform>();
                     auto* l = o->GetComponent<engine::TextLabel>();
                     if (!r || !l) return;
                     // Set before the calm test, because the fade is the one change that reduced
                     // motion keeps.
                     l->color.a = FadeOut(t);
                     if (calm) return;
                     if (t < rise) {
                         const float u = Smooth(t / rise);
                         r->anchoredPosition = glm::mix(from, risen, u);
                         // Grows from 0.6 to 1.1 during the rise. The flight shrinks from 1.1 back
                         // to 0.6, so the size does not jump where the two stages meet.
                         const float s = 0.6f + 0.5f * u;
                         o->transform().SetLocalScale({s, s, 1.0f});
                         return;
                     }
                     // Speeding up towards the score, and shrinking into it.
                     const float u = (t - rise) / (1.0f - rise);
                     // Squaring u gives the slow start: halfway through the flight time only a
                     // quarter of the way is covered.
                     r->anchoredPosition = glm::mix(risen, to, u * u);
                     const float s = 1.1f - 0.5f * u;
                     o->transform().SetLocalScale({s, s, 1.0f});
                 })
        .SetName("merge gain")
        .SetTarget(object.lifeToken())
        .OnComplete([held] {
            // Destroying the object also empties its entry in _gains.
            if (engine::GameObject* o = held.get()) o->scene().Destroy(*o);
        });
}

void MergeFeedback::ShowWord(const std::string& word) {
    engine::TextLabel* label = wordLabel.get();
    if (!label) return;
    // The word label is shared, so the previous tween has to stop first; its completion would
    // otherwise hide the new word.
    _wordTween.Kill();
    // The configuration names the words in English; the player reads them in their language.
    label->SetText(Tr(word));
    label->gameObject().SetActive(true);
    const bool calm = SettingsManager::IsOn(setting::kReducedMotion);
    const engine::Ref<engine::TextLabel> held(*label);
    _wordTween = engine::TweensOf(scene())
                     .Virtual(0.0f, 1.0f, kWordSeconds * Pace(),
                              [held, calm](float t) {
                                  engine::TextLabel* l = held.get();
                                  if (!l) return;
                                  // Under reduced motion the word fades in over the first 0.18 of
                                  // its time in place of the pop. Both modes fade out the same
                                  // way.
                                  l->color.a = calm ? FadeOut(t) * std::min(1.0f, t / kWordPopShare) : FadeOut(t);
                                  float s = 1.0f;
                                  if (!calm && t < kWordPopShare) {
                                      // Progress within the pop alone. The scale is 0.5 at u = 0,
                                      // reaches 1.25 at u = 0.6 where both branches agree, and
                                      // settles at 1 for u = 1.
                                      const float u = t / kWordPopShare;
                                      // Out past its size and back: 0.5, up to 1 + pop, then 1.
                                      s = u < 0.6f ? 0.5f + (0.5f + kWordPop) * Smooth(u / 0.6f)
                                                   : 1.0f + kWordPop * (1.0f - Smooth((u - 0.6f) / 0.4f));
                                  }
                                  l->transform().SetLocalScale({s, s, 1.0f});
                              })
                     .SetName("merge word")
                     .SetTarget(label->gameObject().lifeToken())
                     .OnComplete([held] {
                         // Hiding the object is also what makes shownWord() return an empty string
                         // again.
                         if (engine::TextLabel* l = held.get()) l->gameObject().SetActive(false);
                     });
}

// Texts of the gains still alive, in the order they were launched; entries whose object is gone
// are skipped.
std::vector<std::string> MergeFeedback::floatingGains() const {
    std::vector<std::string> shown;
    for (const auto& gain : _gains)
        if (const engine::GameObject* o = gain.get())
            if (const auto* label = o->GetComponent<engine::TextLabel>()) shown.push_back(label->text);
    return shown;
}

// The label keeps its last text after it is hidden, so the active state decides whether a word
// counts as shown.
std::string MergeFeedback::shownWord() const {
    const engine::TextLabel* label = wordLabel.get();
    return label && label->gameObject().activeSelf() ? label->text : std::string();
}

}  // namespace game
