// The tree search of "AI: Good" and "AI: Awesome": what must hold whatever
// its tuning.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ai/AISearch.h"
#include "ai/SkillProfiles.h"
#include "ai/TreeSearch.h"
#include "tests/ai/Positions.h"
#include "tests/ai/SearchCompare.h"

namespace {

// A level's settings with the node limit alone deciding.
TreeSettings Budget(const TreeSettings& level, std::uint64_t nodes) {
    TreeSettings settings = level;
    settings.nodeLimit = nodes;
    settings.timeLimitMs = 0;
    return settings;
}

bool Plays(const CGame& game, const ScoredMove& m) {
    CGame copy = game;
    return copy.MakeMove(m.fromX, m.fromY, m.toX, m.toY) == 1;
}

// True when some reply of the player to move in `after` leaves `own` no piece.
bool SomeReplyWipesOut(const CGame& after, std::uint8_t own) {
    if (after.m_gameOver != 0 || after.m_current == own) return false;
    for (const BoardMove& r : ListLegalMoves(after)) {
        CGame next = after;
        next.MakeMove(r.fromX, r.fromY, r.toX, r.toY);
        if (next.GetPieceCount(own) == 0) return true;
    }
    return false;
}

// Plays one game between computer seats of the given levels, every search
// seeded and stopped by its node limit; answers the winner's flag (0 for a
// tie or an unfinished game) and fails the test at any illegal move.
std::uint8_t PlayGame(CGame game, const std::vector<std::uint8_t>& levels, std::uint32_t seed,
                      std::uint64_t goodNodes, std::uint64_t awesomeNodes) {
    for (std::uint16_t n = 1; n <= game.m_playerCount; ++n)
        game.SetPlayer(NumberToFlag(n), PK_COMPUTER, levels[n - 1]);
    SearchOptions options;
    options.seeded = true;
    options.wallClock = false;
    for (int move = 0; move < 3000 && game.m_gameOver == 0; ++move) {
        options.seed = seed + static_cast<std::uint32_t>(move);
        const std::uint8_t level = game.GetPlayerLevel(game.m_current);
        options.nodeLimit = level == 4 ? goodNodes : level == 8 ? awesomeNodes : 0;
        const ScoredMove m = ChooseComputerMove(game, options);
        EXPECT_FALSE(m.IsNone()) << "move " << move;
        if (m.IsNone() || game.MakeMove(m.fromX, m.fromY, m.toX, m.toY) != 1) {
            ADD_FAILURE() << "illegal move " << m << " at move " << move;
            return 0;
        }
    }
    return game.m_gameOver != 0 ? game.GetWinner() : 0;
}

const TreeSettings* const kLevels[] = {&TREE_GOOD, &TREE_AWESOME};

}  // namespace

TEST(TreeSearch, PlaysALegalMoveOnAnyBoardAndNoneWithout) {
    // Boards from 4 x 4 to 32 x 32, 2 to 4 players, blocked cells, positions
    // from the opening to the end; sometimes the player to move is walled in.
    std::mt19937 rng(2026);
    for (int i = 0; i < 60; ++i) {
        const CGame game = RandomPosition(rng, {4, 32, 20, 600});
        for (const TreeSettings* level : kLevels) {
            const TreeResult result = SearchTree(game, Budget(*level, 3000), static_cast<std::uint32_t>(i));
            SCOPED_TRACE(::testing::Message()
                         << "position " << i << ", " << int(game.m_width) << "x" << int(game.m_height) << ", "
                         << game.m_playerCount << " players, " << result.move);
            if (game.CanMove(game.m_current))
                EXPECT_TRUE(Plays(game, result.move));
            else
                EXPECT_TRUE(result.move.IsNone());
        }
    }
    const CGame stuck = GameFromPicture({"1#2.", "##2.", "22#.", "...."}, 2);
    EXPECT_TRUE(SearchTree(stuck, TREE_AWESOME, 1).move.IsNone());
}

TEST(TreeSearch, TakesAnImmediateWin) {
    // One move converts every opponent piece there is: by a clone, by a jump
    // only (the clones convert nothing), from a piece far from the others, and
    // three opponents at once.
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::uint8_t players;
    };
    const Case cases[] = {
        {"clone", {"2.1...", "2.1...", "......", "......", "......", ".....1"}, 2},
        {"jump", {"2.#11.", "2.#11.", "..#...", "......", "......", "......"}, 2},
        {"far", {"2......", ".......", "..1....", ".......", ".......", ".......", "1......"}, 2},
        {"three at once", {"2.31..", "4.....", "......", "......", "......", "1....."}, 4},
    };
    for (const Case& c : cases) {
        const CGame game = GameFromPicture(c.picture, c.players);
        for (const TreeSettings* level : kLevels) {
            for (std::uint32_t seed : {1u, 2u, 3u}) {
                const ScoredMove m = SearchTree(game, Budget(*level, 20000), seed).move;
                CGame after = game;
                ASSERT_EQ(after.MakeMove(m.fromX, m.fromY, m.toX, m.toY), 1) << c.name << " " << m;
                EXPECT_EQ(after.m_gameOver, 1) << c.name << " " << m;
                EXPECT_EQ(after.GetWinner(), CELL_P1) << c.name << " " << m;
            }
        }
    }
}

TEST(TreeSearch, AvoidsAMoveAfterWhichAReplyTakesEveryOwnPiece) {
    // Small two-player positions with a few own pieces among many enemy ones,
    // where some moves let the opponent take every own piece and others do not.
    std::mt19937 rng(7);
    int tried = 0;
    for (int attempt = 0; attempt < 4000 && tried < 40; ++attempt) {
        const int size = std::uniform_int_distribution<int>(4, 6)(rng);
        CGame game;
        game.Reset(static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size), 2);
        std::uniform_int_distribution<int> cell(1, size);
        for (int k = 0; k < 2; ++k) game.EditCell(std::uint8_t(cell(rng)), std::uint8_t(cell(rng)), CELL_P1);
        for (int k = 0; k < size; ++k)
            game.EditCell(std::uint8_t(cell(rng)), std::uint8_t(cell(rng)), CELL_P2);
        for (int k = 0; k < size / 2; ++k)
            game.EditCell(std::uint8_t(cell(rng)), std::uint8_t(cell(rng)), CELL_BLOCKED);
        if (game.GetPieceCount(CELL_P1) == 0 || game.GetPieceCount(CELL_P2) == 0 || !game.CanMove(CELL_P1))
            continue;
        bool safe = false, losing = false;
        for (const BoardMove& m : ListLegalMoves(game)) {
            CGame after = game;
            after.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
            (SomeReplyWipesOut(after, CELL_P1) ? losing : safe) = true;
        }
        if (!safe || !losing) continue;
        ++tried;
        for (const TreeSettings* level : kLevels) {
            const ScoredMove m =
                SearchTree(game, Budget(*level, 20000), static_cast<std::uint32_t>(attempt)).move;
            CGame after = game;
            ASSERT_EQ(after.MakeMove(m.fromX, m.fromY, m.toX, m.toY), 1);
            EXPECT_FALSE(SomeReplyWipesOut(after, CELL_P1)) << m << " in\n"
                                                            << ::testing::PrintToString(PictureOf(game));
        }
    }
    EXPECT_GE(tried, 20) << "too few positions of the kind were found";
}

TEST(TreeSearch, StopsAtItsNodeLimitAndRepeatsForTheSameSeed) {
    std::mt19937 rng(11);
    for (int i = 0; i < 30; ++i) {
        const CGame game = RandomPosition(rng, {6, 32, 10, 300});
        for (std::uint64_t nodes : {500ull, 5000ull}) {
            const TreeSettings settings = Budget(TREE_AWESOME, nodes);
            const TreeResult first = SearchTree(game, settings, 5);
            const TreeResult again = SearchTree(game, settings, 5);
            EXPECT_LE(first.nodes, nodes);
            EXPECT_EQ(first.move, again.move);
            EXPECT_EQ(first.nodes, again.nodes);
            EXPECT_EQ(first.depth, again.depth);
        }
    }
    // The wall-clock cap alone ends a search that has no node limit, even on
    // the largest board with four players.
    CGame large;
    large.Reset(32, 32, 4);
    PlaceOpeningPieces(large);
    TreeSettings clock = TREE_AWESOME;
    clock.nodeLimit = 0;
    clock.timeLimitMs = 20;
    const TreeResult capped = SearchTree(large, clock, 1);
    EXPECT_TRUE(Plays(large, capped.move));
    EXPECT_LT(capped.depth, clock.maxDepth);
}

TEST(TreeSearch, EqualBestMovesAreDrawnAtRandom) {
    // The opening is symmetric: the seeds pick different ones of its equal moves.
    CGame game;
    game.Reset(7, 7, 2);
    PlaceOpeningPieces(game);
    for (const TreeSettings* level : kLevels) {
        std::set<std::vector<int>> played;
        for (std::uint32_t seed = 0; seed < 16; ++seed) {
            const ScoredMove m = SearchTree(game, Budget(*level, 3000), seed).move;
            played.insert({m.fromX, m.fromY, m.toX, m.toY});
        }
        EXPECT_GE(played.size(), 2u);
    }
}

TEST(TreeSearch, ShortLadderAwesomeBeatsBad) {
    // A few dozen games with small fixed budgets, both seat orders, and four
    // players with Awesome in each seat in turn against three Bad seats.
    int games = 0, won = 0;
    for (std::uint32_t g = 0; g < 12; ++g) {
        for (const std::vector<std::uint8_t>& seats : {std::vector<std::uint8_t>{8, 1}, {1, 8}}) {
            CGame game;
            game.Reset(6, 6, 2);
            PlaceOpeningPieces(game);
            const std::uint8_t winner = PlayGame(game, seats, 1000 * g, 500, 3000);
            ++games;
            won += winner != 0 && seats[FlagToNumber(winner) - 1] == 8 ? 1 : 0;
        }
    }
    for (std::uint32_t g = 0; g < 8; ++g) {
        std::vector<std::uint8_t> seats{1, 1, 1, 1};
        seats[g % 4] = 8;
        CGame game;
        game.Reset(8, 8, 4);
        PlaceOpeningPieces(game);
        const std::uint8_t winner = PlayGame(game, seats, 7000 + 1000 * g, 500, 3000);
        ++games;
        won += winner != 0 && seats[FlagToNumber(winner) - 1] == 8 ? 1 : 0;
    }
    EXPECT_GE(won, games * 9 / 10) << won << " of " << games;
}

TEST(TreeSearch, SeveralThreadsFindTheValueOfOne) {
    // At a fixed depth, searched to its end with no limit, the helpers only
    // change what the shared table holds when the main thread looks: the root
    // value must be exactly that of one thread, and the move a legal one of
    // that value. Boards of every shape, 2 to 4 players, blocked cells.
    std::mt19937 rng(3);
    int compared = 0;
    for (int i = 0; i < 60; ++i) {
        const bool large = i % 8 == 7;
        const CGame game = RandomPosition(rng, {4, large ? 24 : 8, 20, large ? 200 : 40});
        if (!game.CanMove(game.m_current)) continue;
        TreeSettings settings = TREE_AWESOME;
        settings.nodeLimit = 0;
        settings.timeLimitMs = 0;
        settings.maxDepth = large ? 3 : game.m_playerCount == 2 ? 7 : 5;
        const TreeResult one = SearchTree(game, settings, 17);
        settings.threads = 4;
        const TreeResult four = SearchTree(game, settings, 17);
        SCOPED_TRACE(::testing::Message() << "position " << i << ", " << int(game.m_width) << "x"
                                          << int(game.m_height) << ", " << game.m_playerCount << " players\n"
                                          << ::testing::PrintToString(PictureOf(game)));
        ASSERT_TRUE(Plays(game, four.move)) << four.move;
        EXPECT_EQ(four.move.score, one.move.score) << "one thread " << one.move << ", four " << four.move;
        ++compared;
    }
    EXPECT_GE(compared, 50);
}

TEST(TreeSearch, TheStopFlagEndsTheSearch) {
    // A search told to stop before it starts answers at once with a legal
    // move, on one thread or several.
    CGame large;
    large.Reset(32, 32, 4);
    PlaceOpeningPieces(large);
    const std::atomic<bool> stop{true};
    for (int threads : {1, 4}) {
        TreeSettings settings = TREE_AWESOME;
        settings.nodeLimit = 0;
        settings.timeLimitMs = 0;
        settings.threads = threads;
        settings.stop = &stop;
        const TreeResult result = SearchTree(large, settings, 1);
        EXPECT_TRUE(Plays(large, result.move));
        EXPECT_EQ(result.depth, 0);
    }
}

TEST(TreeSearch, SeesTheRepliesAJumpOpens) {
    // On the 6 x 6 opening the jump into the middle, (6, 6) -> (4, 4) or its
    // mirror (1, 1) -> (3, 3), loses every piece within four moves to jumps
    // that take a single piece each; neither level plays it, whatever the seed.
    CGame game;
    game.Reset(6, 6, 2);
    PlaceOpeningPieces(game);
    for (const TreeSettings* level : kLevels) {
        for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
            const ScoredMove m = SearchTree(game, Budget(*level, level->nodeLimit), seed).move;
            const bool jump = std::abs(m.toX - m.fromX) == 2 || std::abs(m.toY - m.fromY) == 2;
            EXPECT_FALSE(jump) << m;
        }
    }
}

TEST(TreeSearch, FindsTheWinAShuffleOnceHid) {
    // Player 1 to move: the table once answered a false win for the shuffle
    // (8, 8) <-> (8, 6), the deepening stopped on it, and the game went round
    // for ever; (6, 8) -> (4, 7) wins by force.
    const CGame game = GameFromPicture(
        {"22211122", "11211122", "12222111", "11221111", "11221111", "1122211.", "222.2111", "222.2111"}, 2);
    for (const TreeSettings* level : kLevels) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            const ScoredMove m = SearchTree(game, Budget(*level, level->nodeLimit), seed).move;
            EXPECT_EQ(std::vector<int>({m.fromX, m.fromY, m.toX, m.toY}), std::vector<int>({6, 8, 4, 7}))
                << m;
            EXPECT_GE(m.score, TREE_WIN / 2) << m;
        }
    }
}

TEST(TreeSearch, APlayerAheadRepeatsNoPositionAndGamesEnd) {
    // Whole games between computer seats that know the game's positions so
    // far: the shuffle position above played out by "AI: Awesome" on both
    // sides, and small boards by "AI: Good". Whenever the mover's search rates
    // its move above a tie, the position it makes is a new one; every game ends.
    struct Start {
        CGame game;
        std::uint8_t level;
        std::uint64_t nodes;
    };
    std::vector<Start> starts;
    starts.push_back({GameFromPicture({"22211122", "11211122", "12222111", "11221111", "11221111", "1122211.",
                                       "222.2111", "222.2111"},
                                      2),
                      8, TREE_AWESOME.nodeLimit});
    std::mt19937 rng(31);
    for (int g = 0; g < 4; ++g) starts.push_back({RandomPosition(rng, {5, 7, 10, 6}), 4, 2000});
    for (std::size_t g = 0; g < starts.size(); ++g) {
        CGame game = starts[g].game;
        for (std::uint16_t n = 1; n <= game.m_playerCount; ++n)
            game.SetPlayer(NumberToFlag(n), PK_COMPUTER, starts[g].level);
        std::vector<std::uint64_t> history;
        SearchOptions options;
        options.seeded = true;
        options.wallClock = false;
        options.nodeLimit = starts[g].nodes;
        options.history = &history;
        int moves = 0;
        for (; moves < 1000 && game.m_gameOver == 0; ++moves) {
            options.seed = static_cast<std::uint32_t>(100 * g + moves);
            history.push_back(PositionKey(game));
            const ScoredMove m = ChooseComputerMove(game, options);
            ASSERT_FALSE(m.IsNone());
            ASSERT_EQ(game.MakeMove(m.fromX, m.fromY, m.toX, m.toY), 1);
            if (m.score > 0 && game.m_gameOver == 0) {
                EXPECT_EQ(std::count(history.begin(), history.end(), PositionKey(game)), 0)
                    << "game " << g << " move " << moves << " " << m << "\n"
                    << ::testing::PrintToString(PictureOf(game));
            }
        }
        EXPECT_EQ(game.m_gameOver, 1) << "game " << g << " after " << moves << " moves";
    }
}

TEST(TreeSearch, APlayerBehindAloneAbleToMoveEndsTheGameInsteadOfGoingRound) {
    // Last empty cells out of the other player's reach: the player behind
    // moves alone, and once shuffled one piece back and forth for ever, since
    // a position met again counted as a tie and filling the cell as a loss.
    // From the game's positions so far it now ends the game, and loses.
    struct Case {
        std::vector<std::string> rows;
        std::uint8_t mover;
        int jump[4];  // the shuffle
    };
    const Case cases[] = {
        {{"1122122", "2222111", "2222111", ".221111", "2221111", "2221111", "2221111"},
         CELL_P2,
         {1, 6, 1, 4}},
        {{"11.1112", "1111111", "1111121", "2211222", "2222222", "2222222", "2222211"},
         CELL_P1,
         {1, 1, 3, 1}},
    };
    for (const Case& c : cases) {
        for (std::uint8_t level : {std::uint8_t{4}, std::uint8_t{8}}) {
            CGame game = GameFromPicture(c.rows, 2, c.mover);
            for (std::uint16_t n = 1; n <= 2; ++n) game.SetPlayer(NumberToFlag(n), PK_COMPUTER, level);
            CGame shuffled = game;
            ASSERT_EQ(shuffled.MakeMove(std::uint8_t(c.jump[0]), std::uint8_t(c.jump[1]),
                                        std::uint8_t(c.jump[2]), std::uint8_t(c.jump[3])),
                      1);
            ASSERT_EQ(shuffled.m_current, c.mover);
            std::vector<std::uint64_t> history{PositionKey(shuffled)};
            SearchOptions options;
            options.seeded = true;
            options.wallClock = false;
            options.history = &history;
            int moves = 0;
            for (; moves < 20 && game.m_gameOver == 0; ++moves) {
                options.seed = static_cast<std::uint32_t>(moves + 1);
                history.push_back(PositionKey(game));
                const ScoredMove m = ChooseComputerMove(game, options);
                ASSERT_EQ(game.MakeMove(m.fromX, m.fromY, m.toX, m.toY), 1) << m;
            }
            EXPECT_EQ(game.m_gameOver, 1) << "level " << int(level) << ", player "
                                          << int(FlagToNumber(c.mover)) << " after " << moves << " moves\n"
                                          << ::testing::PrintToString(PictureOf(game));
            EXPECT_NE(game.GetWinner(), c.mover) << "level " << int(level);
        }
    }
}

TEST(TreeSearch, APlayerAheadGoesAnotherWayThanIntoAnEarlierPosition) {
    // Positions where the player to move is ahead and its best move leads to
    // some position X: once X is among the game's positions so far, going
    // back to X is worth less than any lost end, and the player goes elsewhere.
    std::mt19937 rng(37);
    int tried = 0, elsewhere = 0;
    for (int attempt = 0; attempt < 400 && tried < 25; ++attempt) {
        const CGame game = RandomPosition(rng, {5, 9, 10, 30});
        if (game.m_gameOver != 0 || !game.CanMove(game.m_current)) continue;
        const TreeSettings settings = Budget(TREE_GOOD, 3000);
        const ScoredMove first = SearchTree(game, settings, 1).move;
        if (first.score <= 200) continue;
        CGame after = game;
        after.MakeMove(first.fromX, first.fromY, first.toX, first.toY);
        if (after.m_gameOver != 0) continue;
        ++tried;
        const std::vector<std::uint64_t> history{PositionKey(after)};
        const ScoredMove other = SearchTree(game, settings, 1, &history).move;
        CGame next = game;
        ASSERT_EQ(next.MakeMove(other.fromX, other.fromY, other.toX, other.toY), 1);
        if (SamePosition(next, after)) {
            // Only where every other way ends with no piece left.
            EXPECT_EQ(other.score, -TREE_REPEAT + TREE_PLY_STEP) << first << " then " << other;
        } else {
            ++elsewhere;
            EXPECT_NE(PositionKey(next), PositionKey(after));
        }
    }
    EXPECT_GE(tried, 20);
    EXPECT_GE(elsewhere, tried * 3 / 4);
}

TEST(TreeSearch, PositionKeysTellPositionsApart) {
    // The same board with another player to move, or one piece changed, has
    // another key; a copy, or the same position reached by other moves, the same.
    const CGame a = GameFromPicture({"1..2", "....", "....", "2..1"}, 2);
    CGame b = a;
    b.m_current = CELL_P2;
    CGame c = a;
    c.SetCell(2, 2, CELL_P1);
    EXPECT_EQ(PositionKey(a), PositionKey(CGame(a)));
    EXPECT_NE(PositionKey(a), PositionKey(b));
    EXPECT_NE(PositionKey(a), PositionKey(c));
    CGame x = a, y = a;
    x.MakeMove(1, 1, 2, 2);  // clone, then player 2 replies
    x.MakeMove(4, 1, 3, 1);
    y.MakeMove(4, 4, 3, 3);  // another clone and the same reply: another position
    y.MakeMove(4, 1, 3, 1);
    EXPECT_NE(PositionKey(x), PositionKey(y));
    // The same position set up from its picture.
    EXPECT_EQ(PositionKey(x), PositionKey(GameFromPicture(PictureOf(x), 2, x.m_current)));
}
