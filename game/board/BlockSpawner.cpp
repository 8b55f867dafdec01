// Block hand-out from the pool, under the spawner's own transform.
#include "game/board/BlockSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/Block.h"
#include "game/board/BoardTuning.h"
#include "game/board/Pooling.h"

namespace game {

// Every block handed out passes through Take, which copies the template under this object's
// transform. The getters then differ only in the value they give it: drawn, passed in or gold. A
// missing template or Block is logged and comes back as null, so callers must check.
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
    // Leaving before the draw keeps a failed spawn from using up a number of the sequence.
    if (!block) return nullptr;
    const rules::SpawnRange range = spawnRange();
    // The upper bound is left out: a range of 1 to 4 yields 1, 2 or 3.
    const int n = Generator().Range(range.min, range.max);
    block->SetupBlock(n, false);
    return block;
}

rules::SpawnRange BlockSpawner::spawnRange() const {
    return range_.value_or(rules::SpawnRange{tuning::MinSpawnValue(), tuning::MaxSpawnValue()});
}

void BlockSpawner::SetSpawnSeed(std::optional<std::uint32_t> seed, std::uint64_t drawn) {
    if (!seed) {
        own_.reset();
        return;
    }
    own_.emplace(*seed);
    // The generator has just been rebuilt at its start, so with drawn = 12 the next value is the
    // 13th.
    own_->Skip(drawn);
}

engine::Random& BlockSpawner::Generator() { return own_ ? *own_ : engine::Random::Shared(); }

Block* BlockSpawner::GetBlockOfValue(engine::Vec3 position, int value) {
    Block* block = Take(position);
    if (!block) return nullptr;
    block->SetupBlock(value, false);
    return block;
}

Block* BlockSpawner::GetGoldBlock(engine::Vec3 position) {
    Block* block = Take(position);
    if (!block) return nullptr;
    block->SetupBlock(Block::kGoldValue, false);
    return block;
}

}  // namespace game
