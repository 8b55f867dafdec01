// A transfer code that came with a link (the web page's #progress=CODE): once the game has
// started, the settings open on it as if the code had been entered there, so the player is
// asked before anything is replaced.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace game {

class TransferLink : public engine::Component {
public:
    std::string code;

protected:
    void Start() override;

private:
    engine::Task OfferWhenStarted();
};

}  // namespace game
