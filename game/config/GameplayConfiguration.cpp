// Reading and checking the gameplay asset, and the developer's clear-all action.
#include "game/config/GameplayConfiguration.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/PreferenceStore.h"

namespace game {

// Reads and checks the gameplay tuning values, then answers questions about them: the colour of a
// block value and the word for a merge. The lookups lean on what Validate has established, ten or
// more colours and group sizes in rising order, so an instance built in code and passed to
// SetInstance has to keep those rules itself. Clearing the saved data stands apart and touches no
// field here.
const engine::Color& GameplayConfiguration::BlockColor(std::int32_t value) const {
    const auto cycle = static_cast<std::int32_t>(kColorCycle);
    // In C++ the remainder of a negative number is negative, hence the added cycle and second
    // remainder. Value 13 gives 12 % 10 = 2; value 0 gives -1, then 9, the last colour of the
    // cycle.
    const std::int32_t index = ((value - 1) % cycle + cycle) % cycle;
    return blockColors.at(static_cast<std::size_t>(index));
}

void GroupWord::Read(const engine::JsonRecord& r) {
    r.Read("size", size);
    r.Read("word", word);
}

std::string GameplayConfiguration::WordForGroup(std::int32_t groupSize) const {
    const GroupWord* reached = nullptr;
    // There is no early exit, so the last size reached wins, which is the largest because Validate
    // makes the sizes rise. With sizes 5, 8 and 12, a group of 9 ends on the word for 8.
    for (const GroupWord& w : groupWords)
        if (groupSize >= w.size) reached = &w;
    // With sizeForPerfect 8, a group of 9 is the smallest perfect one. A word of size 9 still
    // loses to perfectWord, while a word of size 10 wins once the group has 10 blocks.
    const bool perfect = groupSize > sizeForPerfect;
    // A perfect wave always has its word; only a word meant for a still bigger group beats it.
    if (perfect && !perfectWord.empty() && (!reached || reached->size <= sizeForPerfect + 1)) return perfectWord;
    return reached ? reached->word : std::string();
}

void GameplayConfiguration::ClearAllGameFiles(const std::string& saveFilePath) {
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a file that is absent or cannot
    // be removed does not keep the preferences from being deleted.
    std::filesystem::remove(saveFilePath, ec);
    engine::PreferenceStore().DeleteAll();
    engine::Log::Info("All data cleared!");
}

void GameplayConfiguration::Read(const engine::JsonRecord& r) {
    r.Read("blockColors", blockColors);
    r.Read("colorBlindBlockColors", colorBlindBlockColors);
    // Must follow the read of blockColors, which it copies. It tests for the member and not for an
    // empty list, so a list that is present but too short is not replaced and fails in Validate.
    if (!r.Has("colorBlindBlockColors")) colorBlindBlockColors = blockColors;
    r.Read("highContrastBlockColors", highContrastBlockColors);
    if (!r.Has("highContrastBlockColors")) highContrastBlockColors = blockColors;
    r.Read("blockMovementTime", blockMovementTime);
    r.Read("scoreModifier", scoreModifier);
    r.Read("sizeForPerfect", sizeForPerfect);
    r.Read("winScreenShowDelay", winScreenShowDelay);
    r.Read("minSpawnValue", minSpawnValue);
    r.Read("maxSpawnValue", maxSpawnValue);
    r.Read("easyMinSpawnValue", easyMinSpawnValue);
    r.Read("easyMaxSpawnValue", easyMaxSpawnValue);
    r.Read("hardMinSpawnValue", hardMinSpawnValue);
    r.Read("hardMaxSpawnValue", hardMaxSpawnValue);
    r.Read("scorePerLevel", scorePerLevel);
    r.Read("groupWords", groupWords);
    r.Read("perfectWord", perfectWord);
    r.Read("startGameTime", startGameTime);
    r.Read("GridSize", GridSize);
    r.Read("BoardSize", BoardSize);
    r.Read("ReshufflePrize", ReshufflePrize);
    r.Read("CoinPerFullGlass", CoinPerFullGlass);
    r.Read("SpecialDrinkCapacity", SpecialDrinkCapacity);
    r.Read("OneDrinkToLevel", OneDrinkToLevel);
    r.Read("TwoDrinksToLevel", TwoDrinksToLevel);
    r.Read("MinNumberOfDrinks", MinNumberOfDrinks);
    r.Read("MaxNumberOfDrinks", MaxNumberOfDrinks);
}

// The board indexes colours by value mod 10, divides by the level size, multiplies by the score
// factor and draws spawn values from [min, max): values outside these ranges would crash, hang
// or spoil a round, and a member left out would silently default to one of them.
void GameplayConfiguration::Validate(const engine::JsonRecord& r) const {
    // The range checks below cannot stand in for this: the default 0 is a legal blockMovementTime
    // and winScreenShowDelay, and sizeForPerfect has no range check.
    for (const char* member : {"blockColors", "blockMovementTime", "scoreModifier", "sizeForPerfect", "winScreenShowDelay",
                               "minSpawnValue", "maxSpawnValue", "scorePerLevel"})
        if (!r.Has(member)) r.Fail(member, "missing; the game needs it");
    if (blockColors.size() < kColorCycle)
        r.Fail("blockColors", "needs at least 10 colours, has " + std::to_string(blockColors.size()));
    if (colorBlindBlockColors.size() < kColorCycle)
        r.Fail("colorBlindBlockColors", "needs at least 10 colours, has " + std::to_string(colorBlindBlockColors.size()));
    if (highContrastBlockColors.size() < kColorCycle)
        r.Fail("highContrastBlockColors", "needs at least 10 colours, has " + std::to_string(highContrastBlockColors.size()));
    if (blockMovementTime < 0) r.Fail("blockMovementTime", "must not be negative");
    // The cast makes the message read "5 s"; std::to_string on the float would print 5.000000.
    if (blockMovementTime > kMaxMovementTime)
        r.Fail("blockMovementTime", "must be at most " + std::to_string(static_cast<int>(kMaxMovementTime)) + " s");
    if (winScreenShowDelay < 0) r.Fail("winScreenShowDelay", "must not be negative");
    if (winScreenShowDelay > kMaxScreenDelay)
        r.Fail("winScreenShowDelay", "must be at most " + std::to_string(static_cast<int>(kMaxScreenDelay)) + " s");
    if (scoreModifier < 1) r.Fail("scoreModifier", "must be at least 1");
    if (minSpawnValue < 1) r.Fail("minSpawnValue", "must be at least 1");
    // The maximum is exclusive, so equal values would leave nothing to draw. A range of 1 to 2 is
    // the narrowest at the low end and spawns just 1s.
    if (maxSpawnValue <= minSpawnValue) r.Fail("maxSpawnValue", "must be greater than minSpawnValue");
    if (maxSpawnValue > kMaxSpawnLimit)
        r.Fail("maxSpawnValue", "must be at most " + std::to_string(kMaxSpawnLimit) + " (no block spawns above 10)");
    // These members are optional, so a pair may mix a given value with a default:
    // easyMinSpawnValue 4 on its own fails against the default maximum of 4.
    const struct {
        const char *minName, *maxName;
        std::int32_t min, max;
    } difficulties[] = {{"easyMinSpawnValue", "easyMaxSpawnValue", easyMinSpawnValue, easyMaxSpawnValue},
                        {"hardMinSpawnValue", "hardMaxSpawnValue", hardMinSpawnValue, hardMaxSpawnValue}};
    for (const auto& d : difficulties) {
        if (d.min < 1) r.Fail(d.minName, "must be at least 1");
        if (d.max <= d.min) r.Fail(d.maxName, std::string("must be greater than ") + d.minName);
        if (d.max > kMaxSpawnLimit)
            r.Fail(d.maxName, "must be at most " + std::to_string(kMaxSpawnLimit) + " (no block spawns above 10)");
    }
    if (scorePerLevel <= 0) r.Fail("scorePerLevel", "must be greater than 0");
    // Starting at 1 makes 2 the smallest size allowed for the first word; the strict comparison
    // also rejects two words of the same size.
    std::int32_t previous = 1;
    for (const GroupWord& w : groupWords) {
        if (w.size <= previous) r.Fail("groupWords", "sizes must rise, each above the one before (and above 1)");
        // The length is counted in bytes, so a character that takes two bytes in UTF-8 uses up two
        // of the 12.
        if (w.word.empty() || w.word.size() > kMaxWordLength)
            r.Fail("groupWords", "each word needs 1 to " + std::to_string(kMaxWordLength) + " characters");
        previous = w.size;
    }
    // Unlike the group words this one may be empty; WordForGroup then falls back to the largest
    // group word reached.
    if (perfectWord.size() > kMaxWordLength)
        r.Fail("perfectWord", "must be at most " + std::to_string(kMaxWordLength) + " characters");
}

}  // namespace game
