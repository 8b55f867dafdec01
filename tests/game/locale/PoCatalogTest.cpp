// Reading translation tables: what a good table says, and what a damaged one must not do.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/locale/PoCatalog.h"

namespace {

using game::PoCatalog;

// Feeds PoCatalog::Parse small tables held in strings and checks both parts of its result, the
// optional catalog and the list of problems. A good table gives a catalog and no problems, a
// structurally damaged one gives no catalog and a single problem, and one with an unusable
// translation gives a catalog without that entry plus a problem naming it. The case structs pair
// an input with the expected answer, and their first field labels the failure message. The last
// test asks only that arbitrary bytes yield a catalog or a problem.
struct Good {
    const char* what;
    std::string text;
    std::string msgid;
    // Index of the plural form, as in msgstr[1]; a plain msgstr is form 0.
    std::size_t form;
    // Empty when Find must return nothing, which for a fuzzy or empty translation is no fault of
    // the table.
    std::optional<std::string> expected;
};

TEST(PoCatalog, ReadsWhatAGoodTableSays) {
    // In the raw strings the backslashes reach the parser undecoded, and the line break inside
    // them is the table's own. So \303\234\x42 is decoded by the parser, to the bytes C3 9C and
    // the letter B.
    const Good cases[] = {
        {"a plain entry", "msgid \"SCORE\"\nmsgstr \"PUNKTE\"\n", "SCORE", 0, "PUNKTE"},
        {"escapes", R"(msgid "a\"b\\c\td"
msgstr "x\"y\\z\nw")", "a\"b\\c\td", 0, "x\"y\\z\nw"},
        {"octal and hex escapes", R"(msgid "A"
msgstr "\303\234\x42")", "A", 0, "\xC3\x9C" "B"},
        {"strings continued over lines", "msgid \"\"\n\"Your progress, \"\n\"statistics\"\nmsgstr \"\"\n\"Dein \"\n  \"Fortschritt\"\n",
         "Your progress, statistics", 0, "Dein Fortschritt"},
        {"a fuzzy guess reads as untranslated", "#, fuzzy\nmsgid \"NEXT\"\nmsgstr \"NÄCHST\"\n", "NEXT", 0, std::nullopt},
        {"fuzzy applies to its own entry only", "#, fuzzy\nmsgid \"A\"\nmsgstr \"a\"\n\nmsgid \"B\"\nmsgstr \"b\"\n", "B", 0, "b"},
        {"an empty translation reads as untranslated", "msgid \"NEXT\"\nmsgstr \"\"\n", "NEXT", 0, std::nullopt},
        {"plural forms", "msgid \"{count} block\"\nmsgid_plural \"{count} blocks\"\nmsgstr[0] \"{count} Block\"\n"
                         "msgstr[1] \"{count} Blöcke\"\n", "{count} block", 1, "{count} Blöcke"},
        {"a plural form the table lacks", "msgid \"{n} a\"\nmsgid_plural \"{n} as\"\nmsgstr[0] \"{n} x\"\n", "{n} a", 1, std::nullopt},
        {"the header is no text", "msgid \"\"\nmsgstr \"Language: de\\n\"\n", "", 0, std::nullopt},
        {"a text with a context is not the text without one", "msgctxt \"menu\"\nmsgid \"PLAY\"\nmsgstr \"LOS\"\n", "PLAY", 0,
         std::nullopt},
        {"comments, obsolete entries, Windows line ends and a byte order mark",
         "\xEF\xBB\xBF# translator\r\n#. note\r\n#: file.cpp:1\r\nmsgid \"A\"\r\nmsgstr \"a\"\r\n#~ msgid \"OLD\"\r\n#~ msgstr \"alt\"\r\n",
         "A", 0, "a"},
        {"placeholders moved about", "msgid \"{a} of {b}\"\nmsgstr \"{b}: {a}\"\n", "{a} of {b}", 0, "{b}: {a}"},
        {"a singular form may spell out its count", "msgid \"{count} block\"\nmsgid_plural \"{count} blocks\"\n"
                                                    "msgstr[0] \"un bloc\"\nmsgstr[1] \"{count} blocs\"\n", "{count} block", 0, "un bloc"},
    };
    for (const Good& c : cases) {
        const PoCatalog::Parsed parsed = PoCatalog::Parse(c.text);
        // The list is checked before its first element is read, so a refusal without a reason
        // fails with a message instead of reading past the end.
        ASSERT_TRUE(parsed.catalog) << c.what << ": " << (parsed.problems.empty() ? "" : parsed.problems[0].what);
        EXPECT_TRUE(parsed.problems.empty()) << c.what;
        const auto found = parsed.catalog->Find(c.msgid, c.form);
        // Copied into an optional string so that "not found" and "found with other text" compare
        // in one step.
        EXPECT_EQ(found ? std::optional<std::string>(std::string(*found)) : std::nullopt, c.expected) << c.what;
    }
}

struct Damaged {
    const char* what;
    std::string text;
    std::size_t line;
    // Only a part of the message, so its other words may change.
    const char* problem;
};

// A damaged table is refused whole, with the line to look at: half a table read past a broken
// line could pair a text with the next one's translation.
TEST(PoCatalog, RefusesADamagedTableAndSaysWhere) {
    const Damaged cases[] = {
        {"a string not closed", "msgid \"A\"\nmsgstr \"a\n", 2, "not closed"},
        {"an unknown escape", "msgid \"A\"\nmsgstr \"\\q\"\n", 2, "unknown escape"},
        {"text after the string", "msgid \"A\" x\nmsgstr \"a\"\n", 1, "after the closing quote"},
        {"no string at all", "msgid\nmsgstr \"a\"\n", 1, "expected a quoted string"},
        {"a continuation of nothing", "\"stray\"\nmsgid \"A\"\nmsgstr \"a\"\n", 1, "continues nothing"},
        {"a translation before its text", "msgstr \"a\"\n", 1, "before its msgid"},
        {"an unknown keyword", "msgid \"A\"\nmsgtext \"a\"\n", 2, "unknown keyword"},
        {"a text without translation", "msgid \"A\"\n\nmsgid \"B\"\nmsgstr \"b\"\n", 3, "line 1 has no msgstr"},
        {"a text cut off at the end", "msgid \"A\"\nmsgstr \"a\"\nmsgid \"B\"\n", 4, "has no msgstr"},
        {"the same text twice", "msgid \"A\"\nmsgstr \"a\"\nmsgid \"A\"\nmsgstr \"b\"\n", 5, "appears twice"},
        {"plural forms for a text without plural", "msgid \"A\"\nmsgstr[0] \"a\"\n", 2, "does not match"},
        {"one translation for a text with plurals", "msgid \"A\"\nmsgid_plural \"As\"\nmsgstr \"a\"\n", 3, "does not match"},
        {"a plural form skipped", "msgid \"A\"\nmsgid_plural \"As\"\nmsgstr[0] \"a\"\nmsgstr[2] \"c\"\n", 5, "skips a plural form"},
        {"a form given twice", "msgid \"A\"\nmsgid_plural \"As\"\nmsgstr[0] \"a\"\nmsgstr[0] \"b\"\n", 4, "repeated"},
        {"an octal escape past a byte", "msgid \"A\"\nmsgstr \"\\777\"\n", 2, "octal"},
    };
    for (const Damaged& c : cases) {
        const PoCatalog::Parsed parsed = PoCatalog::Parse(c.text);
        EXPECT_FALSE(parsed.catalog) << c.what;
        // Exactly one: the first fault ends the reading, with no follow-up complaints. It also
        // guards the problems[0] below.
        ASSERT_EQ(parsed.problems.size(), 1u) << c.what;
        EXPECT_EQ(parsed.problems[0].line, c.line) << c.what;
        EXPECT_NE(parsed.problems[0].what.find(c.problem), std::string::npos) << c.what << ": " << parsed.problems[0].what;
    }
}

// One translation that would show the player a broken text stays English; the rest of the
// table is good and is used.
TEST(PoCatalog, LeavesOutATranslationThatWouldShowBrokenAndKeepsTheRest) {
    struct Case {
        const char* what;
        std::string entry;
        const char* problem;
    };
    // The doubled backslashes leave the escapes to the parser. \377 becomes the byte FF, which
    // UTF-8 never uses, and \300\257 becomes C0 AF, a two-byte spelling of the one-byte character
    // "/".
    const Case cases[] = {
        {"a misspelt placeholder", "msgid \"{score} points\"\nmsgstr \"{scroe} Punkte\"\n", "unknown placeholder {scroe}"},
        {"a placeholder dropped", "msgid \"{score} points\"\nmsgstr \"Punkte\"\n", "placeholder {score} missing"},
        {"bytes that are not UTF-8", "msgid \"{score} points\"\nmsgstr \"{score} \\377\"\n", "not UTF-8"},
        {"an overlong UTF-8 form", "msgid \"{score} points\"\nmsgstr \"{score} \\300\\257\"\n", "not UTF-8"},
    };
    for (const Case& c : cases) {
        const PoCatalog::Parsed parsed = PoCatalog::Parse("msgid \"SCORE\"\nmsgstr \"PUNKTE\"\n\n" + c.entry);
        ASSERT_TRUE(parsed.catalog) << c.what;
        EXPECT_FALSE(parsed.catalog->Find("{score} points")) << c.what;
        // An entry wrongly lost compares as an empty text and fails here, without an empty
        // optional being read.
        EXPECT_EQ(parsed.catalog->Find("SCORE").value_or(""), "PUNKTE") << c.what;
        ASSERT_EQ(parsed.problems.size(), 1u) << c.what;
        EXPECT_EQ(parsed.problems[0].line, 4u) << c.what;
        EXPECT_NE(parsed.problems[0].what.find(c.problem), std::string::npos) << c.what << ": " << parsed.problems[0].what;
    }
}

TEST(PoCatalog, AnyBytesAtAllAreReadWithoutHarm) {
    std::string bytes;
    // 37 is odd and so shares no factor with 256: the products run through each byte value exactly
    // once, in scattered order (0, 37, 74, ...).
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>((i * 37) & 0xFF);
    // Besides the scattered bytes, these are inputs that end inside an escape, a form index too
    // large for 32 bits, an index with a leading zero, and a lone zero byte, built by count
    // because a literal would end at it.
    for (std::string text : {bytes, std::string("msgid \"\\"), std::string("msgid \"\\x"), std::string("msgstr[999999999999] \"\"\n"),
                             std::string("msgid \"A\"\nmsgid_plural \"B\"\nmsgstr[07] \"x\"\n"), std::string(1, '\0')}) {
        const PoCatalog::Parsed parsed = PoCatalog::Parse(text);
        // Either outcome will do, but a refusal must give its reason.
        EXPECT_TRUE(parsed.catalog.has_value() || !parsed.problems.empty());
    }
}

}  // namespace
