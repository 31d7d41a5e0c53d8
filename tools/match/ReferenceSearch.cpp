#include "tools/match/ReferenceSearch.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "ai/TreeSearch.h"
#include "game/CellCodes.h"

namespace {

constexpr std::int32_t kWin = 1000000;
constexpr std::int32_t kInfinity = 2 * kWin;

struct Candidate {
    std::uint8_t fromX, fromY, toX, toY;
    int gain;  // pieces the mover gains: converted ones, plus one for a clone
    bool jump;
    int order;  // place in the enumeration: source column, row, destination column, row
};

// Every legal move of the player to move, one clone per destination, in the
// fixed search order, into `moves`. The board is read once into a local
// array with a border two cells wide (read as blocked).
void Candidates(const CGame& game, std::vector<Candidate>& moves) {
    moves.clear();
    constexpr int kStride = 36;
    std::array<std::uint8_t, kStride * kStride> board;
    board.fill(CELL_BLOCKED);
    const std::uint8_t mover = game.m_current;
    for (int x = 1; x <= game.m_width; ++x)
        for (int y = 1; y <= game.m_height; ++y)
            board[static_cast<std::size_t>((x + 1) * kStride + y + 1)] =
                game.GetCell(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    auto at = [&](int x, int y) { return board[static_cast<std::size_t>((x + 1) * kStride + y + 1)]; };
    // A piece of another seated player, the kind a move converts.
    auto enemy = [&](std::uint8_t code) {
        return code != mover &&
               (code == CELL_P1 || code == CELL_P2 || (code == CELL_P3 && game.m_playerCount >= 3) ||
                (code == CELL_P4 && game.m_playerCount >= 4));
    };
    std::array<bool, kStride * kStride> cloneTaken{};
    int order = 0;
    for (int x = 1; x <= game.m_width; ++x) {
        for (int y = 1; y <= game.m_height; ++y) {
            if (at(x, y) != mover) continue;
            for (int dx = -2; dx <= 2; ++dx) {
                for (int dy = -2; dy <= 2; ++dy) {
                    const int tx = x + dx, ty = y + dy;
                    // The rules' legal move: an empty cell on the board at
                    // most two cells away each way.
                    if ((dx == 0 && dy == 0) || at(tx, ty) != CELL_EMPTY) continue;
                    const bool jump = std::max(std::abs(dx), std::abs(dy)) == 2;
                    if (!jump) {
                        bool& taken = cloneTaken[static_cast<std::size_t>(tx * kStride + ty)];
                        if (taken) continue;
                        taken = true;
                    }
                    int gain = jump ? 0 : 1;
                    for (int nx = tx - 1; nx <= tx + 1; ++nx)
                        for (int ny = ty - 1; ny <= ty + 1; ++ny)
                            if (enemy(at(nx, ny))) ++gain;
                    moves.push_back(Candidate{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                              static_cast<std::uint8_t>(tx), static_cast<std::uint8_t>(ty),
                                              gain, jump, order++});
                }
            }
        }
    }
    std::sort(moves.begin(), moves.end(), [](const Candidate& a, const Candidate& b) {
        if (a.gain != b.gain) return a.gain > b.gain;
        if (a.jump != b.jump) return !a.jump;
        return a.order < b.order;
    });
}

class CReference {
public:
    CReference(std::uint8_t own, int depth)
        : m_own(own),
          m_moves(static_cast<std::size_t>(depth) + 1),
          m_games(static_cast<std::size_t>(depth) + 1) {}

    std::int32_t Value(const CGame& game, int depth, int ply, std::int32_t alpha, std::int32_t beta) {
        ++m_nodes;
        if (game.m_gameOver != 0) return Final(game, ply);
        if (depth == 0) return Material(game);
        // Each ply's moves and positions live in buffers of its own, reused
        // from move to move (copying into a game keeps its storage).
        std::vector<Candidate>& moves = m_moves[static_cast<std::size_t>(ply)];
        Candidates(game, moves);
        // The player to move can always move in a game that goes on; a
        // position changed by hand may say otherwise: valued as it stands.
        if (moves.empty()) return Material(game);
        const bool maximising = game.m_current == m_own;
        std::int32_t best = maximising ? -kInfinity : kInfinity;
        CGame& next = m_games[static_cast<std::size_t>(ply)];
        for (const Candidate& m : moves) {
            next = game;
            next.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
            const std::int32_t value = Value(next, depth - 1, ply + 1, alpha, beta);
            if (maximising) {
                best = std::max(best, value);
                alpha = std::max(alpha, best);
            } else {
                best = std::min(best, value);
                beta = std::min(beta, best);
            }
            if (alpha >= beta) break;
        }
        return best;
    }

    std::uint64_t m_nodes = 0;

private:
    std::int32_t Material(const CGame& game) const {
        std::int32_t value = 0;
        for (std::uint16_t n = 1; n <= game.m_playerCount; ++n) {
            const auto count = static_cast<std::int32_t>(game.m_pieceCounts[n - 1]);
            value += NumberToFlag(n) == m_own ? count : -count;
        }
        return value;
    }

    std::int32_t Final(const CGame& game, int ply) const {
        const std::uint8_t winner = game.GetWinner();
        if (winner == 0) return 0;
        return winner == m_own ? kWin - ply : -kWin + ply;
    }

    std::uint8_t m_own;
    std::vector<std::vector<Candidate>> m_moves;
    std::vector<CGame> m_games;
};

}  // namespace

ScoredMove ReferenceMove(const CGame& game, int depth, std::uint64_t* nodes,
                         const std::vector<std::uint64_t>* history) {
    if (game.m_gameOver != 0) return {};
    const int plies = std::max(1, depth);
    std::vector<Candidate> moves;
    Candidates(game, moves);
    if (moves.empty()) return {};
    if (history != nullptr) {
        // Moves back into a position of the game so far go, unless every move does.
        auto met = [&](const Candidate& m) {
            CGame after = game;
            after.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
            return std::find(history->begin(), history->end(), PositionKey(after)) != history->end();
        };
        std::vector<Candidate> fresh;
        for (const Candidate& m : moves)
            if (!met(m)) fresh.push_back(m);
        if (!fresh.empty()) moves.swap(fresh);
    }
    CReference search(game.m_current, plies);
    ScoredMove best{moves.front().fromX, moves.front().fromY, moves.front().toX, moves.front().toY,
                    -kInfinity};
    std::int32_t alpha = -kInfinity;
    CGame next;
    for (const Candidate& m : moves) {
        next = game;
        next.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
        const std::int32_t value = search.Value(next, plies - 1, 1, alpha, kInfinity);
        if (value > best.score) {
            best = ScoredMove{m.fromX, m.fromY, m.toX, m.toY, value};
            alpha = value;
        }
    }
    if (nodes != nullptr) *nodes = search.m_nodes;
    return best;
}
