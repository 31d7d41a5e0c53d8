// The history of a game: random games of every shape and player count, with
// computer seats and board edits, taken back and put back in every order,
// each position compared with the game as it was saved at that point.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ai/SearchClock.h"
#include "game/Game.h"
#include "game/GameFile.h"
#include "game/GameHistory.h"
#include "game/GameLoad.h"
#include "game/Opening.h"
#include "tools/common/Positions.h"

namespace {

std::time_t FixedClock() { return 4242; }

// What a save game holds of a position, and the position itself.
struct Saved {
    std::vector<std::uint8_t> bytes;
    CGame game;
};

Saved Save(const CGame& game) { return Saved{BuildGameFileImage(game, true), game}; }

void ExpectSaved(const CGame& game, const Saved& saved, std::size_t index) {
    ASSERT_EQ(BuildGameFileImage(game, true), saved.bytes) << "position " << index;
    ASSERT_EQ(game, saved.game) << "position " << index;
    ASSERT_TRUE(game.IsConsistent());
}

struct Shape {
    std::uint8_t width, height, players;
    const char* seats;  // 'h' human, 'c' computer, one per player
};

// A board edit as board edit mode makes it: a random cell takes a random
// code a seated player may place; the game is settled as leaving the mode
// settles it, and the step takes the settled turn.
void EditRandomCell(CGame& game, GameHistory& history, std::mt19937& rng) {
    const std::uint8_t codes[] = {CELL_EMPTY, CELL_P1, CELL_P2, CELL_P3, CELL_P4, CELL_BLOCKED};
    for (;;) {
        const auto x = static_cast<std::uint8_t>(1 + rng() % game.m_width);
        const auto y = static_cast<std::uint8_t>(1 + rng() % game.m_height);
        const std::uint8_t code = codes[rng() % 6];
        if (FlagToNumber(code) > game.m_playerCount && code != CELL_BLOCKED) continue;
        if (game.GetCell(x, y) == code) continue;
        const CGame before = game;
        ASSERT_EQ(game.EditCell(x, y, code), static_cast<std::int8_t>(code));
        ASSERT_TRUE(history.RecordEdit(before, game, x, y));
        SettleGame(game);
        history.SettleLast(game);
        return;
    }
}

// Plays a whole game from the opening, every few turns a board edit between
// the moves, recording each step; answers the game saved before the first
// step and after each one.
std::vector<Saved> PlayRecorded(const Shape& shape, CGame& game, GameHistory& history, std::mt19937& rng,
                                bool withEdits) {
    game.Reset(shape.width, shape.height, shape.players);
    PlaceOpeningPieces(game);
    for (std::uint16_t n = 1; n <= shape.players; ++n)
        game.SetPlayer(NumberToFlag(n), shape.seats[n - 1] == 'c' ? PK_COMPUTER : PK_HUMAN, 1);
    history.Clear();
    std::vector<Saved> saved{Save(game)};
    for (int turn = 0; turn < 20000 && game.m_gameOver == 0; ++turn) {
        if (withEdits && rng() % 9 == 0) {
            EditRandomCell(game, history, rng);
        } else {
            const CGame before = game;
            const std::uint8_t mover = game.m_current;
            if (game.GetPlayerKind(mover) == PK_COMPUTER) {
                EXPECT_TRUE(game.MakeComputerMove());
            } else {
                EXPECT_TRUE(PlayRandomMove(game, rng));
            }
            // Where the piece landed and, for a jump, the cell it left.
            BoardMove move{};
            for (std::uint8_t x = 1; x <= game.m_width; ++x)
                for (std::uint8_t y = 1; y <= game.m_height; ++y) {
                    if (before.GetCell(x, y) == CELL_EMPTY && game.GetCell(x, y) == mover)
                        move.toX = x, move.toY = y;
                    if (before.GetCell(x, y) == mover && game.GetCell(x, y) == CELL_EMPTY)
                        move.fromX = x, move.fromY = y;
                }
            if (move.fromX == 0) move.fromX = move.toX, move.fromY = move.toY;
            EXPECT_TRUE(history.RecordMove(before, game, move.fromX, move.fromY, move.toX, move.toY));
        }
        saved.push_back(Save(game));
        EXPECT_EQ(history.UndoCount() + 1, saved.size());
    }
    EXPECT_EQ(game.m_gameOver, 1);
    return saved;
}

class GameHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetSearchClock(&FixedClock); }
    void TearDown() override { SetSearchClock(m_previous); }

    SearchClockFn m_previous = nullptr;
};

const Shape kShapes[] = {
    {4, 4, 2, "hc"},   {5, 9, 3, "hcc"},   {7, 7, 4, "chch"}, {9, 5, 2, "cc"},
    {15, 4, 3, "hhh"}, {6, 20, 4, "cccc"}, {32, 6, 2, "hc"},  {32, 32, 4, "hccc"},
};

TEST_F(GameHistoryTest, EveryUndoGivesTheGameSavedBeforeItsStepAndRedoToTheEndGivesTheLastGame) {
    std::mt19937 rng(11);
    for (const Shape& shape : kShapes) {
        for (bool withEdits : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(shape.width) << "x" << int(shape.height) << " "
                                            << shape.seats << (withEdits ? " with edits" : ""));
            CGame game;
            GameHistory history;
            const std::vector<Saved> saved = PlayRecorded(shape, game, history, rng, withEdits);
            ASSERT_GT(saved.size(), 2u);
            // Back to the opening, one step at a time: a finished game too.
            for (std::size_t k = saved.size() - 1; k > 0; --k) {
                ASSERT_TRUE(history.Undo(game));
                ExpectSaved(game, saved[k - 1], k - 1);
            }
            EXPECT_FALSE(history.CanUndo());
            EXPECT_FALSE(history.Undo(game));
            ExpectSaved(game, saved[0], 0);
            // And forward to the end.
            for (std::size_t k = 1; k < saved.size(); ++k) {
                ASSERT_TRUE(history.Redo(game));
                ExpectSaved(game, saved[k], k);
            }
            EXPECT_FALSE(history.CanRedo());
            EXPECT_FALSE(history.Redo(game));
            ExpectSaved(game, saved.back(), saved.size() - 1);
        }
    }
}

TEST_F(GameHistoryTest, UndoAndRedoInAnyOrderNeverLoseOrCorruptAStep) {
    std::mt19937 rng(23);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(testing::Message()
                     << int(shape.width) << "x" << int(shape.height) << " " << shape.seats);
        CGame game;
        GameHistory history;
        const std::vector<Saved> saved = PlayRecorded(shape, game, history, rng, true);
        std::size_t at = saved.size() - 1;
        for (int op = 0; op < 3000; ++op) {
            // Runs of either kind, so that the walk goes far both ways.
            const bool back = (op / 40 + rng() % 2) % 2 == 0;
            if (back) {
                ASSERT_EQ(history.Undo(game), at > 0);
                if (at > 0) --at;
            } else {
                ASSERT_EQ(history.Redo(game), at + 1 < saved.size());
                if (at + 1 < saved.size()) ++at;
            }
            ExpectSaved(game, saved[at], at);
            ASSERT_EQ(history.UndoCount(), at);
            ASSERT_EQ(history.RedoCount(), saved.size() - 1 - at);
        }
    }
}

TEST_F(GameHistoryTest, ANewMoveOrEditAfterUndoDropsTheStepsTakenBack) {
    std::mt19937 rng(5);
    const Shape shape{8, 8, 3, "hch"};
    for (bool edit : {false, true}) {
        CGame game;
        GameHistory history;
        const std::vector<Saved> saved = PlayRecorded(shape, game, history, rng, true);
        const std::size_t back = saved.size() / 2;
        for (std::size_t n = 0; n < back; ++n) ASSERT_TRUE(history.Undo(game));
        const std::size_t at = saved.size() - 1 - back;
        ExpectSaved(game, saved[at], at);
        ASSERT_EQ(game.m_gameOver, 0);
        const CGame before = game;
        if (edit) {
            EditRandomCell(game, history, rng);
        } else {
            ASSERT_TRUE(PlayRandomMove(game, rng));
            ASSERT_TRUE(history.RecordMove(before, game, 1, 1, 1, 1));
        }
        EXPECT_FALSE(history.CanRedo());
        EXPECT_EQ(history.UndoCount(), at + 1);
        const CGame after = game;
        ASSERT_TRUE(history.Undo(game));
        ExpectSaved(game, saved[at], at);
        ASSERT_TRUE(history.Redo(game));
        EXPECT_EQ(game, after);
        EXPECT_FALSE(history.Redo(game));
    }
}

TEST_F(GameHistoryTest, AStepKeepsOnlyTheCellsThatChanged) {
    // A jump beside three enemy pieces: the source emptied, the landing cell
    // and the three taken, and nothing else of the board.
    CGame game = GameFromPicture({"1..2.", "..22.", ".....", ".....", "....2"}, 2);
    const CGame before = game;
    ASSERT_EQ(game.MakeMove(1, 1, 3, 1), 1);
    GameHistory history;
    ASSERT_TRUE(history.RecordMove(before, game, 1, 1, 3, 1));
    const HistoryStep* step = history.NextUndo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->kind, HistoryStepKind::Move);
    EXPECT_EQ(step->cellCount, 5u);
    EXPECT_EQ(step->currentBefore, CELL_P1);
    EXPECT_EQ(step->currentAfter, CELL_P2);
    EXPECT_EQ(sizeof(HistoryStep), 50u);
    // Nothing changed: no step.
    EXPECT_FALSE(history.RecordEdit(game, game, 1, 1));
    EXPECT_EQ(history.UndoCount(), 1u);
    // Another size or other seats: not a step of this history.
    EXPECT_FALSE(history.RecordEdit(game, CGame(9, 9, 2), 1, 1));
    CGame reseated = game;
    reseated.SetPlayer(CELL_P2, PK_COMPUTER, 4);
    EXPECT_FALSE(history.RecordEdit(game, reseated, 1, 1));
    EXPECT_EQ(history.UndoCount(), 1u);
}

TEST_F(GameHistoryTest, TheHistoryKeepsItsNewestStepsUpToItsBound) {
    // Two cells edited back and forth, more times than the history keeps.
    CGame game(5, 5, 2);
    GameHistory history;
    const std::size_t total = GameHistory::kMaxSteps + 7;
    for (std::size_t n = 0; n < total; ++n) {
        const CGame before = game;
        const auto x = static_cast<std::uint8_t>(1 + n % 2);
        game.EditCell(x, 1, game.GetCell(x, 1) == CELL_EMPTY ? CELL_BLOCKED : CELL_EMPTY);
        ASSERT_TRUE(history.RecordEdit(before, game, x, 1));
    }
    EXPECT_EQ(history.UndoCount(), GameHistory::kMaxSteps);
    while (history.Undo(game)) {
    }
    // Back to the position after the seven steps forgotten: step 7 blocked
    // (1, 1) for the fourth time and (2, 1) three times.
    CGame expected(5, 5, 2);
    for (std::size_t n = 0; n < 7; ++n) {
        const auto x = static_cast<std::uint8_t>(1 + n % 2);
        expected.EditCell(x, 1, expected.GetCell(x, 1) == CELL_EMPTY ? CELL_BLOCKED : CELL_EMPTY);
    }
    EXPECT_EQ(game, expected);
}

}  // namespace
