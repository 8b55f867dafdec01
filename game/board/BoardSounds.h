// The sounds of the board, in one place: what plays when, through the scene's audio manager
// (none in a scene without one) and its sound-effect switch.
#pragma once

namespace engine {
class Scene;
}

namespace game::sounds {

// A block of the group reaches its parent's tile after delay seconds; the pop rises with the
// value the merge makes.
void MergeArrival(engine::Scene& scene, int mergedValue, float delay);
// A new block settles on its tile after delay seconds.
void Landing(engine::Scene& scene, float delay);
// The perfect wave starts.
void PerfectWave(engine::Scene& scene);
// The gold wave of a won round starts.
void GoldWave(engine::Scene& scene);

// A tap on a block with no equal neighbour: a soft no.
void NoMerge(engine::Scene& scene);

// The pop's pitch for a merged value: one step of a major scale per value, 1 for a 1.
float PopPitch(int mergedValue);

}  // namespace game::sounds
