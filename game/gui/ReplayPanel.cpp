// Showing the replay bar while a replay plays, and its buttons' presses.
#include "game/gui/ReplayPanel.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/UIEvent.h"
#include "game/flow/ReplayViewer.h"
#include "game/locale/Localization.h"

namespace game {

namespace replay_panel {

// Mirrors the scene's ReplayViewer onto the bar on every Update, touching an object or label only
// where it differs from what should show. Presses run the other way: they change the viewer alone,
// and the next Update shows the outcome. Both paths fetch the viewer through the same lookup, so
// neither needs the other to have run first.
void SetShown(engine::GameObject& object, bool shown) {
    if (object.activeSelf() != shown) object.SetActive(shown);
}

void SetText(engine::TextLabel* label, const std::string& text) {
    if (label && label->text != text) label->SetText(text);
}

}  // namespace replay_panel

// Searches the scene again on each call until a viewer is found, and may return null.
ReplayViewer* ReplayPanel::Viewer() {
    if (!viewer_)
        if (ReplayViewer* found = scene().FindObjectOfType<ReplayViewer>()) viewer_ = engine::Ref<ReplayViewer>(*found);
    return viewer_.get();
}

void ReplayPanel::OnClick(engine::Button* button, const char* key, void (*press)(ReplayViewer&)) {
    if (!button) return;
    // The listener keeps a Ref instead of `this`, so a press checks that the panel still exists.
    const engine::Ref<ReplayPanel> self(*this);
    button->onClick.AddListener(engine::UIAction::Keyed(key, [self, press] {
        if (ReplayPanel* panel = self.get())
            if (ReplayViewer* viewer = panel->Viewer()) press(*viewer);
    }));
}

void ReplayPanel::Start() {
    OnClick(pauseButton.get(), "ReplayPanel.Pause", [](ReplayViewer& v) { v.SetPaused(!v.paused()); });
    OnClick(stepButton.get(), "ReplayPanel.Step", [](ReplayViewer& v) { v.Step(); });
    // Speed 1 becomes 4; any other speed goes back to 1.
    OnClick(speedButton.get(), "ReplayPanel.Speed", [](ReplayViewer& v) { v.SetSpeed(v.speed() == 1 ? 4 : 1); });
    Update();
}

void ReplayPanel::Update() {
    engine::GameObject* shownBar = bar.get();
    if (!shownBar) return;
    const ReplayViewer* viewer = Viewer();
    const bool watching = viewer && viewer->watching();
    replay_panel::SetShown(*shownBar, watching);
    // Past this point the viewer is not null; a hidden bar keeps its old texts.
    if (!watching) return;
    replay_panel::SetText(progress.get(), Tr("REPLAY {played}/{total}", {{"played", std::to_string(viewer->played())},
                                                                         {"total", std::to_string(viewer->total())}}));
    replay_panel::SetText(pauseCaption.get(), Tr(viewer->paused() ? "PLAY" : "PAUSE"));
    replay_panel::SetText(speedCaption.get(), Tr(viewer->speed() == 4 ? "4X" : "1X"));
    if (engine::Button* step = stepButton.get()) replay_panel::SetShown(step->gameObject(), viewer->paused());
}

}  // namespace game
