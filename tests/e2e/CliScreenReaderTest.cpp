// What a screen reader is told through wobbly-cli's `reader` line: the board's cells match the
// board and say which can merge, a running turn keeps the old board until it lands, the buttons
// of the open screen have names, and a line says what each tap did and how the round ended.
#include <filesystem>
#include <string>
#include <utility>

#include "e2e/Boards.h"
#include "e2e/CliHarness.h"

namespace e2e {
namespace {

// Plays short scripts over saved rounds and checks what the reader is given at several stages
// against the layout that was written or the state line taken beside it. State and reader lines
// land in the same run.states list in script order, so the indices below count both kinds.
// ExpectBoardMirrored works out the mergeable neighbours itself through EqualNeighbours instead of
// relying on the label, and LabelOf finds a button's text by its id.
class E2eScreenReader : public CliTest {};

// Boards are indexed column first, b[x][y], and taken as square, since both bounds come from
// b.size(). Diagonals do not count, so the result runs from 0 to 4.
int EqualNeighbours(const Layout& b, int c, int r) {
    const int n = static_cast<int>(b.size());
    int equal = 0;
    for (const auto& [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const int x = c + dc, y = r + dr;
        if (x >= 0 && y >= 0 && x < n && y < n && b[x][y] == b[c][r]) ++equal;
    }
    return equal;
}

// The reader's rows run from the far side of the board (the top of the screen) to the near one.
void ExpectBoardMirrored(const Json& reader, const Layout& board) {
    ASSERT_TRUE(reader["board"].is_object()) << reader;
    const int n = static_cast<int>(board.size());
    ASSERT_EQ(reader["board"]["size"], n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Json& cell = reader["board"]["rows"][y][x];
            // On a 5 by 5 board the reader's first row (y = 0) is board row 4 and its last (y = 4)
            // is board row 0.
            const int c = x, r = n - 1 - y;
            EXPECT_EQ(cell["column"], c);
            EXPECT_EQ(cell["row"], r);
            EXPECT_EQ(cell["value"], board[c][r]) << c << "," << r;
            const int equal = EqualNeighbours(board, c, r);
            const std::string label = cell["label"];
            // The comma belongs to the prefix so that a label beginning with 12 cannot pass for a
            // 1.
            EXPECT_EQ(label.rfind(std::to_string(board[c][r]) + ", ", 0), 0u) << label;
            // With no equal neighbour the text searched for ends in 0 and must be absent;
            // otherwise the label must carry the exact count.
            EXPECT_EQ(label.find("can merge with " + std::to_string(equal)) != std::string::npos, equal > 0) << label;
        }
}

std::string LabelOf(const Json& reader, const std::string& id) {
    for (const Json& b : reader["buttons"])
        if (b["id"] == id) return b["label"];
    // A missing button yields a text with its id, so the failed comparison names what was not
    // found.
    return "(no button " + id + ")";
}

TEST_F(E2eScreenReader, TheBoardAndButtonsAreMirroredAndATapIsToldOnceItLands) {
    WriteSaved(RowOfOnes(), 0);
    const CliRun run = Run(
        "settle\nstate\nreader\n"
        "click start\nsettle\nreader\n"
        "tap 2 2\nframes 2\nreader\nsettle\nstate\nreader\n"
        "click settings\nsettle\nreader\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 7u);
    const Json& start = run.states[0];
    const Json& menu = run.states[1];
    EXPECT_EQ(menu["board"], nullptr) << "taps on the board do not count before start";
    EXPECT_EQ(LabelOf(menu, "TapToStart"), start["start"]);
    EXPECT_EQ(LabelOf(menu, "SettingsButton"), "Settings") << "the gear is read by what it does";

    const Json& playing = run.states[2];
    ExpectBoardMirrored(playing, RowOfOnes());
    EXPECT_EQ(playing["said"], 0);
    EXPECT_EQ(playing["announcement"], "");

    const Json& moving = run.states[3];
    EXPECT_EQ(moving["board"], playing["board"]) << "a running turn shows the board it started from";
    EXPECT_EQ(moving["said"], 0);

    // The script runs no frames between the state line at 4 and this reader line, so both describe
    // the same landed board.
    const Json& landed = run.states[5];
    ExpectBoardMirrored(landed, BoardOf(run.states[4]));
    EXPECT_EQ(landed["said"], 1);
    EXPECT_EQ(landed["announcement"], "Merged 3 blocks into a 2, score 15");

    const Json& settings = run.states[6];
    EXPECT_EQ(settings["board"], nullptr) << "under a popup the board is not the player's";
    bool row = false;
    for (const Json& b : settings["buttons"])
        if (std::string(b["id"]).rfind("Setting_", 0) == 0 && std::string(b["label"]).find(": ") != std::string::npos) row = true;
    EXPECT_TRUE(row) << "a setting's button is read with its row's name: " << settings["buttons"];
}

TEST_F(E2eScreenReader, TheLastLineSaysWhatTheTapDidOrHowTheRoundEnded) {
    struct Case {
        const char* name;
        Layout board;
        int score;
        const char* tap;
        int said;
        std::string line;
    };
    // Three 1s score 1 * 3 * 5 = 15. From 490 that makes 505, past the 500 points of the first
    // level, so the line also names level 2. A tap that ends the round brings the count to 2, and
    // the announcement then holds the ending, not the merge.
    const Case cases[] = {
        {"a merge", RowOfOnes(), 0, "tap 2 2", 1, "Merged 3 blocks into a 2, score 15"},
        {"a merge that fills the level bar", RowOfOnes(), 490, "tap 2 2", 1, "Merged 3 blocks into a 2, score 505. Level 2"},
        {"a loss", OneLastMerge(), 0, "tap 2 4", 2, "No equal neighbours left"},
        {"a win", WinningPair(), 0, "tap 2 2", 2, "Round won"},
    };
    for (const Case& c : cases) {
        WriteSaved(c.board, c.score);
        const CliRun run = Run(std::string(kPlaying) + c.tap + "\nsettle\nreader\n");
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        ASSERT_EQ(run.states.size(), 1u) << c.name;
        EXPECT_EQ(run.states[0]["said"], c.said) << c.name;
        EXPECT_EQ(run.states[0]["announcement"], c.line) << c.name;
        std::filesystem::remove_all(data);
    }
}

}  // namespace
}  // namespace e2e
