// Fly-to-target UI effects (the name comes from coin and star rewards, which this game does not
// have; here they are plain UI copies): small copies of a UI template appear at a point (in the world, on a
// UI rectangle or at a UI position) and fly to a UI target, either all at once from a scattered
// cloud with a short hop, or one after another. When the last flight in progress lands, the
// caller hears the copy count of the most recent batch.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

class Kelo_GUICollection : public engine::Component {
public:
    using Callback = std::function<void(std::int32_t)>;

    // Positions are anchored positions of the copies in this panel's space; it should fill the
    // display with centred anchors and pivot under an unscaled overlay canvas.
    engine::Ref<engine::RectTransform> HolderPanel;
    float StarPunchScaleAnimTime = 0.2f;
    float StarToPanelAnimTime = 0.8f;

    static constexpr float kHopHeight = 50.0f;
    static constexpr engine::Vec2 kLandingSize{50.0f, 50.0f};
    static constexpr float kSmallScatterRadius = 100.0f;
    static constexpr float kLargeScatterRadius = 150.0f;
    static constexpr int kLargeBatch = 11;
    static constexpr float kSeriesSizeTime = 0.3f;
    static constexpr float kSeriesMoveTime = 0.4f;
    static constexpr float kRemovalDelay = 0.01f;

    // Flights scheduled or in the air and not yet landed.
    std::int32_t AnimsInProgress() const { return _animsInProgress; }

    void AddTemplateOnScreenPositionWithDelay(engine::TemplatePtr uiTemplate, Callback callbackAction,
                                              engine::Vec2 fromScreenPos, engine::Vec2 toScreenPos, float delay,
                                              std::int32_t uiTemplateCount);
    void AddTemplateOnWorldPositionWithDelay(engine::TemplatePtr uiTemplate, Callback callbackAction,
                                             engine::Vec3 fromWordlPos, const engine::RectTransform& toRT,
                                             float delay, std::int32_t uiTemplateCount);
    void AddTemplateOnRectTransformPositionWithDelay(engine::TemplatePtr uiTemplate, Callback callbackAction,
                                                     const engine::RectTransform& fromRT,
                                                     const engine::RectTransform& toRT, float delay,
                                                     std::int32_t starsCount);
    void AddTemplateInSeriesOnWorldPositionWithDelay(engine::TemplatePtr uiTemplate, Callback callbackAction,
                                                     engine::Vec3 fromWordlPos, const engine::RectTransform& toRT,
                                                     float delay, std::int32_t uiTemplateCount);

    engine::Vec2 GetRectTransformPositionOnHolderPanel(const engine::RectTransform& rt) const;
    // from's centre as an anchored position for a child of to (overlay canvas, no camera).
    static engine::Vec2 SwitchToRectTransform(const engine::RectTransform& from, const engine::RectTransform& to);

protected:
    void Awake() override;

private:
    void AddTemplateOnScreenPosition(const engine::TemplatePtr& uiTemplate, const Callback& callbackAction,
                                     engine::Vec2 fromScreenPos, engine::Vec2 toScreenPos);
    void AddSingleTemplateOnScreenPosition(const engine::TemplatePtr& uiTemplate, const Callback& callbackAction,
                                           engine::Vec2 fromScreenPos, engine::Vec2 toScreenPos);
    // The copy under the holder panel at from, or nullptr (after an error line) when there is
    // nothing to copy or nowhere to put it.
    engine::RectTransform* MakeCopy(const engine::TemplatePtr& uiTemplate, engine::Vec2 from);
    void FinishCopy(engine::RectTransform* copy, const Callback& callbackAction);
    // Pixels from the display's centre.
    engine::Vec2 WorldToUIPosition(engine::Vec3 world);

    engine::Ref<engine::Camera> camera;
    std::int32_t _animsInProgress = 0;
    std::int32_t TemplateCount = 0;
};

}  // namespace game
