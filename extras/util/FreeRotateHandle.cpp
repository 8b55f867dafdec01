// The held rotation is written in world space, so it undoes any turn of the parents.
#include "extras/util/FreeRotateHandle.h"

#include "engine/core/Transform.h"

namespace game {

void FreeRotateHandle::OnEnable() { rot = transform().rotation(); }

void FreeRotateHandle::Update() { transform().SetRotation(rot); }

}  // namespace game
