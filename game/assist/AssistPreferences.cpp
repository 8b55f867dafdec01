// The undo and hint switches in the preference store, as 0 or 1.
#include "game/assist/AssistPreferences.h"

#include "engine/io/PreferenceStore.h"

namespace game::assist {

bool UndoEnabled(const engine::PreferenceStore& store) { return store.GetInt(kUndoKey, 0) != 0; }

bool HintEnabled(const engine::PreferenceStore& store) { return store.GetInt(kHintKey, 1) != 0; }

void SetUndoEnabled(engine::PreferenceStore& store, bool on) { store.SetInt(kUndoKey, on ? 1 : 0); }

void SetHintEnabled(engine::PreferenceStore& store, bool on) { store.SetInt(kHintKey, on ? 1 : 0); }

}  // namespace game::assist
