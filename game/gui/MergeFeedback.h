// What a merge says on the HUD as it lands: a "+N" that rises from the merged block and flies to
// the score, and for a big group a word over the board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

class Tile;

class MergeFeedback : public engine::Component {
public:
    // What the "+N" labels are made under: the screen's root, whose lower-left corner is the
    // whole display's, so a block's screen point places them.
    engine::Ref<engine::GameObject> layer;
    // Where they fly to.
    engine::Ref<engine::RectTransform> scoreTarget;
    // The word over the board, hidden between words.
    engine::Ref<engine::TextLabel> wordLabel;

    // Seconds a "+N" lives, rising first, then flying; and a word's whole showing. Fast
    // animation halves them, as it does the moves.
    static constexpr float kGainSeconds = 0.8f;
    static constexpr float kRiseSeconds = 0.2f;
    static constexpr float kWordSeconds = 1.0f;

    // "OnMergeLanded": the merged tile, the points the merge brought and its group's size.
    void OnMergeLanded(Tile* tile, int gained, int groupSize);

    // What shows now: the texts of the "+N" labels in the air, the word ("" for none).
    std::vector<std::string> floatingGains() const;
    std::string shownWord() const;

    static std::string GainText(std::int32_t gained);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ShowGain(engine::Vec2 from, std::int32_t gained);
    void ShowWord(const std::string& word);
    // The score's centre in the layer's units.
    engine::Vec2 TargetPoint() const;
    float LayerScale() const;
    static float Pace();

    std::vector<engine::Ref<engine::GameObject>> _gains;
    engine::Tween _wordTween;
};

}  // namespace game
