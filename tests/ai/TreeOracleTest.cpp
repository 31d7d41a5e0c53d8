// The tree search of "AI: Good" and "AI: Awesome" against a plain minimax of
// the same value (best-reply search, or every player in the game's turn
// order with three or four), written on CGame alone: every move of every position is
// played on a copy of the game, nothing is cut, nothing is remembered. At a
// fixed depth the two must agree exactly, on the root value and on the set of
// best root moves, with the table, the move ordering and the windows of the
// tree search all at work.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "ai/SkillProfiles.h"
#include "ai/TreeSearch.h"
#include "tests/ai/Positions.h"
#include "tests/ai/SearchCompare.h"

namespace {

// A root move as the position it leads to: a clone by its destination alone
// (every clone into a cell gives the same position), a jump by both cells.
using MoveKey = std::tuple<int, int, int, int>;

MoveKey KeyOf(const ScoredMove& m) {
    const bool jump = std::abs(int(m.toX) - int(m.fromX)) == 2 || std::abs(int(m.toY) - int(m.fromY)) == 2;
    return jump ? MoveKey{m.fromX, m.fromY, m.toX, m.toY} : MoveKey{0, 0, m.toX, m.toY};
}

class CPlainMinimax {
public:
    // `limit`: positions visited at most, after which the answer is void.
    // `history`: the positions the game has been through before `root`.
    CPlainMinimax(const CGame& root, const TreeSettings& settings, std::uint64_t limit,
                  std::vector<CGame> history = {})
        : m_root(root.m_current), m_settings(settings), m_limit(limit), m_history(std::move(history)) {
        m_history.push_back(root);
    }

    struct Answer {
        std::int64_t value = 0;
        std::set<MoveKey> best;
        std::map<MoveKey, std::int64_t> all;  // every root move's value
    };

    // The value of `game` for its player to move (the searching player) at
    // `depth` plies, and every root move that reaches it.
    Answer Root(const CGame& game, int depth) {
        Answer answer;
        answer.value = std::numeric_limits<std::int64_t>::min();
        for (const BoardMove& m : Moves(game)) {
            CGame next = game;
            next.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
            const std::int64_t value = TurnOrder(game) ? ValueInTurn(next, depth - 1, 1, m_root)
                                                       : Value(next, depth - 1, 1, true, 0);
            const ScoredMove scored{m.fromX, m.fromY, m.toX, m.toY, 0};
            answer.all[KeyOf(scored)] = value;
            if (value > answer.value) {
                answer.value = value;
                answer.best = {KeyOf(scored)};
            } else if (value == answer.value) {
                answer.best.insert(KeyOf(scored));
            }
        }
        return answer;
    }

    std::uint64_t Nodes() const { return m_nodes; }
    bool Aborted() const { return m_nodes > m_limit; }

private:
    // Every legal move, one clone per destination cell.
    static std::vector<BoardMove> Moves(const CGame& game) {
        std::vector<BoardMove> moves;
        std::vector<bool> cloned(34 * 34, false);
        for (const BoardMove& m : ListLegalMoves(game)) {
            const bool jump = std::abs(m.toX - m.fromX) == 2 || std::abs(m.toY - m.fromY) == 2;
            if (!jump) {
                if (cloned[m.toX * 34 + m.toY]) continue;
                cloned[m.toX * 34 + m.toY] = true;
            }
            moves.push_back(m);
        }
        return moves;
    }

    int Seats(const CGame& game) const { return game.m_playerCount; }

    std::int64_t Count(const CGame& game, int seat) const {
        return game.GetPieceCount(NumberToFlag(static_cast<std::uint16_t>(seat + 1)));
    }

    // The searching player's end: win, loss, wiped out or tie, by ply, plus the margin.
    std::int64_t Final(const CGame& game, int ply) const {
        const std::int64_t own = game.GetPieceCount(m_root);
        std::int64_t best = 0;
        for (int s = 0; s < Seats(game); ++s)
            if (NumberToFlag(static_cast<std::uint16_t>(s + 1)) != m_root)
                best = std::max(best, Count(game, s));
        const std::int64_t margin = own - best;
        if (own == 0) return -TREE_WIN - TREE_WIN / 2 + std::int64_t{TREE_PLY_STEP} * ply + margin;
        if (own > best) return TREE_WIN - std::int64_t{TREE_PLY_STEP} * ply + margin;
        if (own < best) return -TREE_WIN + std::int64_t{TREE_PLY_STEP} * ply + margin;
        return margin;
    }

    // Per player: 100 a piece, plus the liberty weight for each empty cell
    // next to its pieces, less the exposure weight for each (piece, empty
    // neighbour) pair; the searching player's total less the mean of its
    // opponents' with pieces (with two players, the opponent's).
    std::int64_t Evaluate(const CGame& game) const {
        std::vector<std::int64_t> liberties(4, 0), exposure(4, 0);
        for (int x = 1; x <= game.m_width; ++x) {
            for (int y = 1; y <= game.m_height; ++y) {
                if (game.GetCell(std::uint8_t(x), std::uint8_t(y)) != CELL_EMPTY) continue;
                unsigned next = 0;  // the players with a piece next to the cell
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dy = -1; dy <= 1; ++dy) {
                        const std::uint8_t code = game.GetCell(std::uint8_t(x + dx), std::uint8_t(y + dy));
                        const int number = FlagToNumber(code);
                        if (number < 1 || number > Seats(game)) continue;
                        next |= 1u << (number - 1);
                        ++exposure[number - 1];
                    }
                }
                for (int s = 0; s < 4; ++s) liberties[s] += (next >> s) & 1u;
            }
        }
        std::int64_t own = 0, sum = 0, others = 0;
        for (int s = 0; s < Seats(game); ++s) {
            const std::int64_t value = 100 * Count(game, s) + m_settings.libertyWeight * liberties[s] -
                                       m_settings.exposureWeight * exposure[s];
            if (NumberToFlag(static_cast<std::uint16_t>(s + 1)) == m_root) {
                own = value;
            } else if (Count(game, s) > 0) {
                sum += value;
                ++others;
            }
        }
        return own - (others > 0 ? sum / others : 0);
    }

    // Whether `game` with `player` to move is a position the game has been through.
    bool Repeats(const CGame& game, std::uint8_t player) const {
        for (const CGame& past : m_history)
            if (past.m_current == player && past.m_pieceCounts == game.m_pieceCounts &&
                PictureOf(past) == PictureOf(game))
                return true;
        return false;
    }

    // Best-reply search: the searching player's move, then the one reply of
    // whichever opponent does it most harm (the others let it pass), then the
    // searching player again. `game` is the position right after a move,
    // `ply` moves from the root; `opponents` says whose layer moves next.
    std::int64_t Value(const CGame& game, int depth, int ply, bool opponents, int passes) {
        if (++m_nodes > m_limit) return 0;
        bool empty = game.AnyCellHolds(CELL_EMPTY);
        int alive = 0;
        for (int s = 0; s < Seats(game); ++s) alive += Count(game, s) > 0 ? 1 : 0;
        if (!empty || alive <= 1 || game.GetPieceCount(m_root) == 0) return Final(game, ply);
        // The players of the layer: the searching one, or every opponent with pieces.
        std::vector<std::uint8_t> movers;
        for (int s = 0; s < Seats(game); ++s) {
            const std::uint8_t flag = NumberToFlag(static_cast<std::uint16_t>(s + 1));
            if ((flag == m_root) != opponents && Count(game, s) > 0) movers.push_back(flag);
        }
        // A position the game has been through, the same player to move, at
        // any depth: below any lost end for whoever brought it back (the other
        // layer, or this one after the other passed), as much above for the rest.
        for (std::uint8_t player : movers) {
            if (!Repeats(game, player)) continue;
            const bool rootMoved = opponents != (passes > 0);
            const std::int64_t value = TREE_REPEAT - std::int64_t{TREE_PLY_STEP} * ply;
            return rootMoved ? -value : value;
        }
        if (depth == 0) return Evaluate(game);
        const bool maximising = !opponents;
        std::int64_t best =
            maximising ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        bool any = false;
        for (std::uint8_t player : movers) {
            CGame turn = game;
            turn.m_current = player;
            for (const BoardMove& m : Moves(turn)) {
                CGame next = turn;
                next.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
                const std::int64_t value = Value(next, depth - 1, ply + 1, !opponents, 0);
                best = maximising ? std::max(best, value) : std::min(best, value);
                any = true;
            }
        }
        if (!any) {
            // Nobody of this layer can move: the other moves again; nobody on
            // either side able to move ends the game.
            if (passes >= 1) return Final(game, ply);
            return Value(game, depth, ply, !opponents, passes + 1);
        }
        return best;
    }

    bool TurnOrder(const CGame& game) const { return Seats(game) > 2 && m_settings.turnOrder; }

    // Every player in the game's own turn order, as CGame hands the turn on:
    // the searching player maximises, each opponent minimises, each with
    // every move. `moved`: the player whose move led to `game`.
    std::int64_t ValueInTurn(const CGame& game, int depth, int ply, std::uint8_t moved) {
        if (++m_nodes > m_limit) return 0;
        if (game.m_gameOver != 0 || !GoesOn(game)) return Final(game, ply);
        // A position met again, at any depth: below any lost end for the
        // player who brought it back, as much above for the others.
        if (Repeats(game, game.m_current)) {
            const std::int64_t value = TREE_REPEAT - std::int64_t{TREE_PLY_STEP} * ply;
            return moved == m_root ? -value : value;
        }
        if (depth == 0) return Evaluate(game);
        const std::vector<BoardMove> moves = Moves(game);
        const bool maximising = game.m_current == m_root;
        std::int64_t best =
            maximising ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        for (const BoardMove& m : moves) {
            CGame next = game;
            next.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
            const std::int64_t value = ValueInTurn(next, depth - 1, ply + 1, game.m_current);
            best = maximising ? std::max(best, value) : std::min(best, value);
        }
        return best;
    }

    // Whether the game goes on for the searching player: an empty cell, two
    // players with pieces, the searching player among them.
    bool GoesOn(const CGame& game) const {
        int alive = 0;
        for (int s = 0; s < Seats(game); ++s) alive += Count(game, s) > 0 ? 1 : 0;
        return game.AnyCellHolds(CELL_EMPTY) && alive > 1 && game.GetPieceCount(m_root) > 0;
    }

    std::uint8_t m_root;
    TreeSettings m_settings;
    std::uint64_t m_limit;
    std::vector<CGame> m_history;
    std::uint64_t m_nodes = 0;
};

// How many root moves the player to move has (clones once per cell).
std::size_t Branching(const CGame& game) {
    std::set<std::tuple<int, int, int, int>> moves;
    for (const BoardMove& m : ListLegalMoves(game)) {
        const bool jump = std::abs(m.toX - m.fromX) == 2 || std::abs(m.toY - m.fromY) == 2;
        moves.insert(jump ? std::tuple<int, int, int, int>{m.fromX, m.fromY, m.toX, m.toY}
                          : std::tuple<int, int, int, int>{0, 0, m.toX, m.toY});
    }
    return moves.size();
}

struct DepthPlan {
    int depth;
    int positions;
    RandomPositionRecipe recipe;
    double treeCap;  // positions whose full tree is larger are drawn again
};

}  // namespace

TEST(TreeSearchOracle, FixedDepthValueAndBestMovesMatchPlainMinimax) {
    // Every board shape and player count, blocked cells, positions from the
    // opening to the last empty cells; the evaluation weights and the table
    // size vary, a small table so that entries are overwritten all the time.
    const DepthPlan plans[] = {
        {1, 600, {4, 16, 20, 0}, 1e9}, {2, 550, {4, 10, 20, 0}, 2000}, {3, 300, {4, 8, 20, 0}, 4000},
        {4, 130, {4, 6, 20, 0}, 8000}, {5, 70, {4, 5, 25, 0}, 12000},
    };
    const std::int32_t weights[][2] = {{0, 0}, {5, 10}, {9, 3}};
    std::mt19937 rng(29);
    int compared = 0, decidedEarly = 0;
    for (const DepthPlan& plan : plans) {
        int i = 0;
        // Random games from random set-ups, a position taken now and then along each.
        while (i < plan.positions) {
            CGame game = RandomPosition(rng, plan.recipe);
            std::vector<CGame> walk;  // the positions of this game before the one searched
            for (; i < plan.positions && game.m_gameOver == 0;
                 walk.push_back(game), PlayRandomMove(game, rng)) {
                if (std::uniform_int_distribution<int>(0, 3)(rng) != 0 || !game.CanMove(game.m_current))
                    continue;
                const double branching = static_cast<double>(Branching(game));
                if (std::pow(branching, plan.depth) > plan.treeCap) continue;
                TreeSettings settings = TREE_AWESOME;
                settings.libertyWeight = weights[i % 3][0];
                settings.exposureWeight = weights[i % 3][1];
                settings.tableBits = i % 4 < 2 ? 8 : 16;
                // One entry a key, or buckets of four.
                settings.tableWays = (i / 4) % 2 == 0 ? 4 : 1;
                // With more than two players: best-reply search, or every
                // player in turn.
                settings.turnOrder = (i / 3) % 2 == 1;
                // Every third search knows a history: the game's positions so
                // far and, so that the tree meets some of them, the positions
                // of a few short random lines from this one.
                std::vector<CGame> history;
                if (i % 3 == 0) {
                    history = walk;
                    for (int line = 0; line < 3; ++line) {
                        CGame next = game;
                        const int moves = std::uniform_int_distribution<int>(1, 4)(rng);
                        for (int k = 0; k < moves && next.m_gameOver == 0 && PlayRandomMove(next, rng); ++k)
                            if (next.m_gameOver == 0) history.push_back(next);
                    }
                }
                CPlainMinimax plain(game, settings, static_cast<std::uint64_t>(plan.treeCap), history);
                const CPlainMinimax::Answer want = plain.Root(game, plan.depth);
                if (plain.Aborted()) continue;
                ++i;
                std::vector<std::uint64_t> keys;
                for (const CGame& past : history) keys.push_back(PositionKey(past));
                const TreeDepthResult got =
                    SearchTreeToDepth(game, settings, plan.depth, static_cast<std::uint32_t>(i), 1 + i % 2,
                                      history.empty() ? nullptr : &keys);
                std::set<MoveKey> gotBest;
                for (const ScoredMove& m : got.best) gotBest.insert(KeyOf(m));
                decidedEarly += got.depth < plan.depth ? 1 : 0;
                ++compared;
                EXPECT_EQ(got.value, want.value)
                    << "depth " << plan.depth << " position " << i << ", " << game.m_playerCount
                    << " players, player " << int(FlagToNumber(game.m_current)) << " to move\n"
                    << ::testing::PrintToString(PictureOf(game));
                EXPECT_EQ(gotBest, want.best) << "depth " << plan.depth << " position " << i << "\n"
                                              << ::testing::PrintToString(PictureOf(game));
                for (const TreeDepthResult::Probe& probe : got.probes) {
                    // A window of one answers a bound on the right side.
                    const std::int64_t exact = want.all.at(KeyOf(probe.move));
                    if (probe.move.score < probe.threshold)
                        EXPECT_LE(exact, probe.move.score)
                            << "threshold " << probe.threshold << " " << probe.move;
                    else
                        EXPECT_GE(exact, probe.move.score)
                            << "threshold " << probe.threshold << " " << probe.move;
                    if (::testing::Test::HasFailure()) {
                        ADD_FAILURE() << "depth " << plan.depth << " position " << i << "\n"
                                      << ::testing::PrintToString(PictureOf(game));
                        return;
                    }
                }
                if (!got.all.empty()) {
                    // Every root move's own value, each searched with a full
                    // window on a table that narrower windows filled.
                    std::map<MoveKey, std::int64_t> gotAll;
                    for (const ScoredMove& m : got.all) gotAll[KeyOf(m)] = m.score;
                    EXPECT_EQ(gotAll, want.all) << "depth " << plan.depth << " position " << i << "\n"
                                                << ::testing::PrintToString(PictureOf(game));
                }
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
    RecordProperty("compared", compared);
    RecordProperty("decidedEarly", decidedEarly);
}
