// Applying a file image to a game as the Load command does.

#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/GameFile.h"
#include "game/GameLoad.h"
#include "tools/common/Positions.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A game that differs from a new game in every field a file can touch.
CGame BusyGame() {
    CGame game = GameFromPicture({"1....2", "..#...", "......", "......", "3....4"}, 4);
    game.SetPlayer(CELL_P2, PK_COMPUTER, 4);
    game.SetPlayer(CELL_P4, PK_COMPUTER, 8);
    EXPECT_EQ(game.SetCurrentPlayer(CELL_P3), 1);
    return game;
}

// The gameboard or save-game image of a pictured two- to four-player board.
Bytes FileOf(const std::vector<std::string>& rows, std::uint8_t players, bool saveGame = false,
             std::uint8_t current = CELL_P1) {
    return BuildGameFileImage(GameFromPicture(rows, players, current), saveGame);
}

LoadResult Apply(CGame& game, const Bytes& file) { return ApplyGameFile(game, file.data(), file.size()); }

}  // namespace

TEST(ApplyGameFile, SizeAndContentDecideTheResultAndARefusalPutsEveryFieldBack) {
    const Bytes valid = FileOf({"1.2.", "....", "....", ".2.1"}, 2, true);
    Bytes padded = valid;  // bytes after the end chunk are never read
    padded.resize(MAX_GAME_FILE, 0xEE);
    Bytes tooLarge = valid;
    tooLarge.resize(MAX_GAME_FILE + 1, 0xEE);
    Bytes truncated(valid.begin(), valid.end() - 1);
    Bytes badEnd = valid;
    badEnd.back() = '!';
    Bytes junk(MAX_GAME_FILE, 0x00);  // a game chunk of player count 0
    struct Case {
        const char* name;
        Bytes file;
        LoadResult result;
    };
    const Case cases[] = {
        {"valid", valid, LoadResult::Loaded},
        {"32767 bytes, valid stream", padded, LoadResult::Loaded},
        {"32768 bytes", tooLarge, LoadResult::TooLarge},
        {"32767 bytes of zeros", junk, LoadResult::Invalid},
        {"empty", {}, LoadResult::Invalid},
        {"kind byte only", {0x01}, LoadResult::Invalid},
        {"last byte missing", truncated, LoadResult::Invalid},
        {"wrong signature", badEnd, LoadResult::Invalid},
    };
    for (const Case& c : cases) {
        const CGame before = BusyGame();
        CGame game = before;
        EXPECT_EQ(Apply(game, c.file), c.result) << c.name;
        if (c.result == LoadResult::Loaded) {
            EXPECT_EQ(game.m_playerCount, 2) << c.name;
            EXPECT_EQ(PictureOf(game), (std::vector<std::string>{"1.2.", "....", "....", ".2.1"})) << c.name;
            continue;
        }
        EXPECT_EQ(game, before) << c.name;
    }
}

TEST(ApplyGameFile, ARefusedFileThatChangedTheGameBeforeFailingIsUndoneCompletely) {
    // Three players, other seats, another size and other cells, then a
    // current-player chunk naming player 4: refused only at the end.
    const CGame source = GameFromPicture({"1#......", "##......", "........", "...3...2"}, 3);
    Bytes file = BuildGameFileImage(source, true);
    file[file.size() - 7] = CELL_P4;  // the current-player byte
    CGame before = BusyGame();
    before.m_gameOver = 1;

    CGame parsedOnly = before;
    ASSERT_FALSE(ParseFileChunks(parsedOnly, file.data(), file.size()));
    ASSERT_NE(parsedOnly.m_playerCount, before.m_playerCount) << "the file must get far before failing";
    ASSERT_NE(parsedOnly.m_width, before.m_width);

    CGame game = before;
    EXPECT_EQ(Apply(game, file), LoadResult::Invalid);
    EXPECT_EQ(game, before);
    EXPECT_EQ(game.m_columns, before.m_columns);
    EXPECT_EQ(game.m_pieceCounts, before.m_pieceCounts);
    EXPECT_EQ(game.m_players, before.m_players);
    EXPECT_EQ(game.m_current, CELL_P3);
    EXPECT_EQ(game.m_gameOver, 1);
}

TEST(ApplyGameFile, AGameboardPassesTheTurnToTheNextPlayerWhoCanMove) {
    struct Case {
        const char* name;
        std::uint8_t currentBefore;
        std::vector<std::string> board;
        std::uint8_t players;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"player to move has a piece", CELL_P2, {"1...", "....", "....", "...2"}, 2, CELL_P2},
        {"player to move has none", CELL_P1, {"2...", "....", "....", "...3"}, 3, CELL_P2},
        {"one player in between walled in",
         CELL_P1,
         {"2##..", "###..", "###..", ".....", "....3"},
         3,
         CELL_P3},
        {"wraps past the last seat", CELL_P4, {"1...", "....", "....", "..2."}, 4, CELL_P1},
        {"a seat dropped by the file", CELL_P4, {"....", ".2..", "....", "...1"}, 2, CELL_P1},
    };
    for (const Case& c : cases) {
        CGame game = GameFromPicture({"1..4", "....", "....", "2..3"}, 4);
        game.m_current = c.currentBefore;
        ASSERT_EQ(Apply(game, FileOf(c.board, c.players)), LoadResult::Loaded) << c.name;
        EXPECT_EQ(game.m_current, c.expected) << c.name;
        EXPECT_EQ(game.m_gameOver, 0) << c.name;
        EXPECT_TRUE(game.CanMove(game.m_current)) << c.name;
    }
}

TEST(ApplyGameFile, ThePositionLoadedDecidesWhetherTheGameIsOver) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::uint8_t players;
        std::uint8_t over;
    };
    const Case cases[] = {
        {"full board", {"1122", "1122", "2211", "22#1"}, 2, 1},
        {"only one player has pieces", {"1...", "....", "....", "...1"}, 3, 1},
        {"no pieces at all", {"....", ".##.", "....", "...."}, 2, 1},
        {"nobody can move", {"1##...", "###...", "###...", "...###", "...###", "...##2"}, 2, 1},
        {"play goes on", {"1...", "....", "....", "...2"}, 2, 0},
    };
    for (const Case& c : cases) {
        CGame game;
        game.m_gameOver = c.over ? 0 : 1;  // the old flag must not survive
        ASSERT_EQ(Apply(game, FileOf(c.board, c.players)), LoadResult::Loaded) << c.name;
        EXPECT_EQ(game.m_gameOver, c.over) << c.name;
        EXPECT_TRUE(game.IsConsistent()) << c.name;
    }
}
