// Hands out blocks: pooled copies of the block template with a random starting value, or gold.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/rules/RuleTypes.h"

namespace game {

class Block;

class BlockSpawner : public engine::Component {
public:
    // A block with a value drawn from the spawn range: [minSpawnValue, maxSpawnValue) unless a
    // round chose another.
    Block* GetBlock(engine::Vec3 position);
    // A block of the gold value.
    Block* GetGoldBlock(engine::Vec3 position);
    // A block of a value drawn already (by the rules, from Generator()).
    Block* GetBlockOfValue(engine::Vec3 position, int value);
    // Where new values come from: the spawner's own sequence, else the shared generator.
    engine::Random& Generator();

    // The range of the next draws; none goes back to the configured one.
    void SetSpawnRange(std::optional<rules::SpawnRange> range) { range_ = range; }
    rules::SpawnRange spawnRange() const;
    // Draws from a sequence of their own, the same for the same seed whatever else draws from
    // the shared generator; none goes back to the shared generator. A round that comes back
    // half-way goes on from where its sequence stood: `drawn` draws into it.
    void SetSpawnSeed(std::optional<std::uint32_t> seed, std::uint64_t drawn = 0);
    bool hasOwnSequence() const { return own_.has_value(); }
    // Draws taken from the own sequence so far; 0 without one.
    std::uint64_t ownDraws() const { return own_ ? own_->draws() : 0; }

    engine::TemplatePtr blockTemplate;

private:
    Block* Take(engine::Vec3 position);

    std::optional<rules::SpawnRange> range_;
    std::optional<engine::Random> own_;
};

}  // namespace game
