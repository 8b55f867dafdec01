// The HUD's replay bar: how far the watched replay has come, and its pause, step and speed
// buttons; shown only while a replay plays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game {

class ReplayViewer;

class ReplayPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> bar;
    engine::Ref<engine::TextLabel> progress;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::TextLabel> pauseCaption;
    engine::Ref<engine::Button> stepButton;
    engine::Ref<engine::Button> speedButton;
    engine::Ref<engine::TextLabel> speedCaption;

protected:
    void Start() override;
    void Update() override;

private:
    ReplayViewer* Viewer();
    void OnClick(engine::Button* button, const char* key, void (*press)(ReplayViewer&));
    engine::Ref<ReplayViewer> viewer_;
};

}  // namespace game
