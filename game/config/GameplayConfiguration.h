// The gameplay tuning values: block colours, move time, scoring, spawn range, level size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/config/Configuration.h"

namespace game {

// A word said over a merge of at least `size` blocks.
struct GroupWord {
    std::int32_t size = 0;
    std::string word;
    void Read(const engine::JsonRecord& record);
};

class GameplayConfiguration : public ConfigurationAsset<GameplayConfiguration> {
public:
    static constexpr std::string_view kTypeName = "GameplayConfiguration";
    static constexpr std::size_t kColorCycle = 10;
    // Bounds that keep a round playable: a move slower than this never looks like a move and
    // a settle of the board would take minutes; the spawn bound is exclusive (blocks up to 10).
    static constexpr float kMaxMovementTime = 5.0f;
    static constexpr float kMaxScreenDelay = 60.0f;
    static constexpr std::int32_t kMaxSpawnLimit = 11;

    // Colour of a block of value v is entry (v - 1) mod 10; the win animation uses the last.
    std::vector<engine::Color> blockColors;
    // The same cycle for players who tell colours apart poorly: ten colours that stay distinct
    // under red, green and blue colour blindness. An asset without it uses blockColors.
    std::vector<engine::Color> colorBlindBlockColors;
    // Colours for high contrast: each value its own lightness, told apart without hue.
    std::vector<engine::Color> highContrastBlockColors;
    float blockMovementTime = 0;
    std::int32_t scoreModifier = 0;
    std::int32_t sizeForPerfect = 0;
    float winScreenShowDelay = 0;
    std::int32_t minSpawnValue = 0;
    // Exclusive: new blocks take values minSpawnValue .. maxSpawnValue - 1.
    std::int32_t maxSpawnValue = 0;
    // The spawn ranges of the easy and the hard difficulty (the normal one is the range above),
    // chosen with the balancing simulator: docs/balance.md. Optional in the asset.
    std::int32_t easyMinSpawnValue = 1;
    std::int32_t easyMaxSpawnValue = 4;
    std::int32_t hardMinSpawnValue = 1;
    std::int32_t hardMaxSpawnValue = 6;
    std::int32_t scorePerLevel = 0;
    // The words over big merges, by rising size: a merge says the word of the largest size it
    // reaches; a perfect wave (a group above sizeForPerfect) says perfectWord unless a word for
    // a size above sizeForPerfect + 1 is reached. Optional in the asset: without them no word shows.
    std::vector<GroupWord> groupWords;
    std::string perfectWord;
    // Long words would run off a phone's screen.
    static constexpr std::size_t kMaxWordLength = 12;
    // Kept for the asset format; the game does not read these.
    float startGameTime = 0;
    engine::Vec2 GridSize{0.0f, 0.0f};
    engine::IVec2 BoardSize{0, 0};
    std::int32_t ReshufflePrize = 50;
    std::int32_t CoinPerFullGlass = 25;
    std::int32_t SpecialDrinkCapacity = 3;
    std::int32_t OneDrinkToLevel = 6;
    std::int32_t TwoDrinksToLevel = 12;
    std::int32_t MinNumberOfDrinks = 1;
    std::int32_t MaxNumberOfDrinks = 3;

    // blockColors[(value - 1) mod 10], also for values below 1.
    const engine::Color& BlockColor(std::int32_t value) const;
    // The word for a merge of groupSize blocks, "" for none.
    std::string WordForGroup(std::int32_t groupSize) const;

    // Developer action: deletes the progress file and every stored preference. The caller names
    // the progress file (PlayerProgressHelper::SaveFilePath()), which the game's flow keeps.
    static void ClearAllGameFiles(const std::string& saveFilePath);

    void Read(const engine::JsonRecord& record);
    void Validate(const engine::JsonRecord& record) const;
};

}  // namespace game
