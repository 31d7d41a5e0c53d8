// The bit-set board of the searches against CGame, move by move: random games
// of every board shape and player count, blocked cells and pieces of no seat
// included, compared after every move made and every move taken back.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "ai/BitBoard.h"
#include "game/Opening.h"
#include "tests/ai/Positions.h"

namespace {

using bitboard::Move;
using bitboard::Undo;

using MoveKey = std::tuple<int, int, int, int>;

std::set<MoveKey> LegalMovesOf(const CGame& game) {
    std::set<MoveKey> moves;
    for (const BoardMove& m : ListLegalMoves(game)) moves.insert({m.fromX, m.fromY, m.toX, m.toY});
    return moves;
}

template <int N>
std::set<MoveKey> LegalMovesOf(const bitboard::CBitBoard<N>& board) {
    const auto& geo = board.Geometry();
    std::set<MoveKey> moves;
    board.Pieces(board.Current()).ForEach([&](int from) {
        auto add = [&](int to) { moves.insert({geo.X(from), geo.Y(from), geo.X(to), geo.Y(to)}); };
        board.ForEachClone(from, add);
        board.ForEachJump(from, add);
    });
    return moves;
}

// Every field the rules keep, and every answer the searches ask of the board.
template <int N>
void ExpectSame(const bitboard::CBitBoard<N>& board, const CGame& game) {
    for (int x = 1; x <= game.m_width; ++x)
        for (int y = 1; y <= game.m_height; ++y)
            ASSERT_EQ(board.Code(x, y), game.GetCell(std::uint8_t(x), std::uint8_t(y))) << x << "," << y;
    for (int s = 0; s < game.m_playerCount; ++s) {
        const auto flag = static_cast<std::uint8_t>(1u << s);
        ASSERT_EQ(board.Count(s), game.GetPieceCount(flag)) << "seat " << s;
        ASSERT_EQ(board.CanMove(s), game.CanMove(flag)) << "seat " << s;
    }
    ASSERT_EQ(1u << board.Current(), game.m_current);
    ASSERT_EQ(board.GameOver(), game.m_gameOver != 0);
    ASSERT_EQ(board.Empties(), static_cast<int>(game.CountCells(CELL_EMPTY)));
    ASSERT_EQ(board.PieceHash(), board.RecomputePieceHash());
    const std::set<MoveKey> legal = LegalMovesOf(game);
    ASSERT_EQ(LegalMovesOf(board), legal);
    // One clone per target, from the lowest neighbouring piece of the mover.
    const auto& geo = board.Geometry();
    std::set<std::pair<int, int>> cloneTargets;
    for (const MoveKey& m : legal)
        if (std::max(std::abs(std::get<2>(m) - std::get<0>(m)), std::abs(std::get<3>(m) - std::get<1>(m))) ==
            1)
            cloneTargets.insert({std::get<2>(m), std::get<3>(m)});
    std::set<std::pair<int, int>> kernelTargets;
    board.CloneTargets(board.Current()).ForEach([&](int to) {
        kernelTargets.insert({geo.X(to), geo.Y(to)});
        const int from = board.CloneSource(board.Current(), to);
        EXPECT_TRUE(legal.count({geo.X(from), geo.Y(from), geo.X(to), geo.Y(to)})) << "clone source";
        for (int c = 0; c < from; ++c)
            EXPECT_FALSE(board.Pieces(board.Current()).Test(c) &&
                         std::max(std::abs(geo.X(c) - geo.X(to)), std::abs(geo.Y(c) - geo.Y(to))) == 1)
                << "a lower clone source";
    });
    ASSERT_EQ(kernelTargets, cloneTargets);
    // Every move in the lookahead's order, source column, source row,
    // destination column, destination row, each marked clone or jump.
    std::vector<std::tuple<int, int, int, int, bool>> ordered, kernelOrdered;
    for (int x = 1; x <= game.m_width; ++x)
        for (int y = 1; y <= game.m_height; ++y)
            if (game.GetCell(std::uint8_t(x), std::uint8_t(y)) == game.m_current)
                for (int tx = x - 2; tx <= x + 2; ++tx)
                    for (int ty = y - 2; ty <= y + 2; ++ty)
                        if (game.IsLegalMove(std::int8_t(x), std::int8_t(y), std::int8_t(tx),
                                             std::int8_t(ty)))
                            ordered.emplace_back(x, y, tx, ty,
                                                 std::abs(tx - x) == 2 || std::abs(ty - y) == 2);
    board.Pieces(board.Current()).ForEach([&](int from) {
        board.ForEachDestination(from, [&](int to, bool jump) {
            kernelOrdered.emplace_back(geo.X(from), geo.Y(from), geo.X(to), geo.Y(to), jump);
        });
    });
    ASSERT_EQ(kernelOrdered, ordered);
}

// A game of the given shape from the corner opening, with blocked cells and,
// now and then, a few raw cells of codes no rule places (a seat beyond the
// player count, a code above the blocked one).
CGame StartingGame(int width, int height, int players, std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    CGame game;
    game.Reset(std::uint8_t(width), std::uint8_t(height), std::uint8_t(players));
    const int blocked = pick(0, 3) == 0 ? pick(20, 45) : pick(0, 15);
    for (int x = 1; x <= width; ++x)
        for (int y = 1; y <= height; ++y)
            if (pick(0, 99) < blocked) game.EditCell(std::uint8_t(x), std::uint8_t(y), CELL_BLOCKED);
    PlaceOpeningPieces(game);
    if (pick(0, 4) == 0) {
        const std::uint8_t raw[] = {3, 5, 8, 32, CELL_P3, CELL_P4};
        for (int k = pick(1, 4); k > 0; --k) {
            const auto x = std::uint8_t(pick(1, width)), y = std::uint8_t(pick(1, height));
            if (game.GetCell(x, y) == CELL_EMPTY) game.SetCell(x, y, raw[pick(0, 5)]);
        }
        game.RecountPieces();
    }
    return game;
}

// Plays up to `moves` random moves on both, taking moves back now and then
// and comparing with the game as it was.
template <int N>
void Walk(CGame game, int moves, std::mt19937& rng) {
    bitboard::CBitGeometry<N> geo(game.m_width, game.m_height);
    bitboard::CBitBoard<N> board(geo, game);
    ExpectSame(board, game);
    struct Step {
        CGame before;
        Move move;
        Undo<N> undo;
        std::uint64_t key;
    };
    std::vector<Step> line;
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < moves; ++i) {
        if (!line.empty() && pick(0, 5) == 0) {
            // Take back one to three moves.
            for (int k = pick(1, 3); k > 0 && !line.empty(); --k) {
                const Step& step = line.back();
                board.Unmake(step.move, step.undo);
                game = step.before;
                ASSERT_EQ(board.Key(), step.key);
                line.pop_back();
                ASSERT_NO_FATAL_FAILURE(ExpectSame(board, game));
            }
            continue;
        }
        if (game.m_gameOver != 0) break;
        const std::vector<BoardMove> legal = ListLegalMoves(game);
        if (legal.empty()) break;
        const BoardMove m = legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng)];
        const bool jump = std::max(std::abs(m.toX - m.fromX), std::abs(m.toY - m.fromY)) == 2;
        const Move move{std::uint16_t(geo.Cell(m.fromX, m.fromY)), std::uint16_t(geo.Cell(m.toX, m.toY)),
                        jump};
        const int seat = board.Current();
        const int gain = board.Gain(seat, move.to);
        const int before = board.Count(seat);
        line.push_back({game, move, {}, board.Key()});
        board.Make(move, line.back().undo);
        ASSERT_EQ(game.MakeMove(m.fromX, m.fromY, m.toX, m.toY), 1);
        ASSERT_EQ(board.Count(seat), before + gain + (jump ? 0 : 1));
        // The seats the hand-over passed over: none when the move itself ended
        // the game, else those between the mover and the next player (all the
        // others when the turn came back to the mover).
        bool othersLeft = false;
        for (int s = 0; s < game.m_playerCount; ++s)
            othersLeft = othersLeft || (s != seat && game.GetPieceCount(std::uint8_t(1u << s)) > 0);
        const int next = FlagToNumber(game.m_current) - 1;
        const int passed = !othersLeft || !game.AnyCellHolds(CELL_EMPTY) ? 0
                           : next == seat                                ? game.m_playerCount - 1
                                          : (next - seat - 1 + game.m_playerCount) % game.m_playerCount;
        ASSERT_EQ(board.Skipped(), passed);
        ASSERT_NO_FATAL_FAILURE(ExpectSame(board, game));
    }
    // Back to the start.
    while (!line.empty()) {
        board.Unmake(line.back().move, line.back().undo);
        game = line.back().before;
        line.pop_back();
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSame(board, game));
}

void WalkAnyShape(const CGame& game, int moves, std::mt19937& rng) {
    switch (bitboard::WordsFor(game.m_width, game.m_height)) {
        case 1:
            return Walk<1>(game, moves, rng);
        case 2:
            return Walk<2>(game, moves, rng);
        case 4:
            return Walk<4>(game, moves, rng);
        case 8:
            return Walk<8>(game, moves, rng);
        default:
            return Walk<16>(game, moves, rng);
    }
}

}  // namespace

TEST(BitBoard, MatchesTheGameOnEveryShape) {
    // Every width and height from 4 to 32, a short random line each.
    std::mt19937 rng(29);
    for (int width = 4; width <= 32; ++width) {
        for (int height = 4; height <= 32; ++height) {
            const int players = 2 + (width + height) % 3;
            SCOPED_TRACE(::testing::Message() << width << "x" << height << ", " << players << " players");
            WalkAnyShape(StartingGame(width, height, players, rng), 24, rng);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(BitBoard, MatchesTheGameToTheEnd) {
    // Whole games: players passed over, the mover moving again, every way a
    // game ends (board full, nobody else left, nobody able to move).
    std::mt19937 rng(2029);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < 300; ++i) {
        const int width = pick(4, i % 25 == 0 ? 16 : 9), height = pick(4, i % 25 == 0 ? 16 : 9);
        const int players = pick(2, 4);
        SCOPED_TRACE(::testing::Message()
                     << "game " << i << ", " << width << "x" << height << ", " << players << " players");
        WalkAnyShape(StartingGame(width, height, players, rng), 4000, rng);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(BitBoard, MatchesTheGameOnRandomPositions) {
    // Mid-game positions of any shape, player to move included.
    std::mt19937 rng(92);
    for (int i = 0; i < 150; ++i) {
        const CGame game = RandomPosition(rng, {4, 32, 25, 500});
        SCOPED_TRACE(::testing::Message() << "position " << i << ", " << int(game.m_width) << "x"
                                          << int(game.m_height) << ", " << game.m_playerCount << " players");
        WalkAnyShape(game, 40, rng);
        if (::testing::Test::HasFatalFailure()) return;
    }
}
