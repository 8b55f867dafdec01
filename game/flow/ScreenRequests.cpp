// The answerer is kept weakly in the scene's context, so each scene asks its own screens.
#include "game/flow/ScreenRequests.h"

#include <utility>

#include "engine/core/SceneContext.h"

namespace game {

namespace {
struct Answerer {
    engine::Ref<ScreenRequests> ref;
};
}  // namespace

ScreenRequests* ScreenRequests::Find() { return engine::SceneContext::Current().Get<Answerer>().ref.get(); }

void ScreenRequests::Enter(engine::Ref<ScreenRequests> answerer) {
    engine::SceneContext::Current().Get<Answerer>().ref = std::move(answerer);
}

}  // namespace game
