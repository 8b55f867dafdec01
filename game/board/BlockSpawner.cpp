// Block hand-out from the pool, under the spawner's own transform.
#include "game/board/BlockSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/Block.h"
#include "game/board/BoardTuning.h"
#include "game/board/Pooling.h"

namespace game {

Block* BlockSpawner::Take(engine::Vec3 position) {
    if (!blockTemplate) {
        engine::Log::Error("BlockSpawner: no block template.");
        return nullptr;
    }
    engine::GameObject* copy = SpawnFromPool(scene(), blockTemplate, position, engine::kIdentity, &transform());
    Block* block = copy ? copy->GetComponent<Block>() : nullptr;
    if (!block) engine::Log::Error("BlockSpawner: the block template carries no Block.");
    return block;
}

Block* BlockSpawner::GetBlock(engine::Vec3 position) {
    Block* block = Take(position);
    if (!block) return nullptr;
    const int n = engine::Random::Shared().Range(tuning::MinSpawnValue(), tuning::MaxSpawnValue());
    block->SetupBlock(n, false);
    return block;
}

Block* BlockSpawner::GetGoldBlock(engine::Vec3 position) {
    Block* block = Take(position);
    if (!block) return nullptr;
    block->SetupBlock(Block::kGoldValue, false);
    return block;
}

}  // namespace game
