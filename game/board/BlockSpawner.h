// Hands out blocks: pooled copies of the block template with a random starting value, or gold.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace game {

class Block;

class BlockSpawner : public engine::Component {
public:
    // A block with a value drawn from [minSpawnValue, maxSpawnValue).
    Block* GetBlock(engine::Vec3 position);
    // A block of the gold value.
    Block* GetGoldBlock(engine::Vec3 position);

    engine::TemplatePtr blockTemplate;

private:
    Block* Take(engine::Vec3 position);
};

}  // namespace game
