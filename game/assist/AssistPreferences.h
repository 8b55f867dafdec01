// The player's switches for the undo and the hint, kept in the preference store.
#pragma once

namespace engine {
class PreferenceStore;
}

namespace game::assist {

inline constexpr const char* kUndoKey = "undoOn";
inline constexpr const char* kHintKey = "hintOn";

// Undo is off and the hint on unless the player changed them.
bool UndoEnabled(const engine::PreferenceStore& store);
bool HintEnabled(const engine::PreferenceStore& store);
void SetUndoEnabled(engine::PreferenceStore& store, bool on);
void SetHintEnabled(engine::PreferenceStore& store, bool on);

}  // namespace game::assist
