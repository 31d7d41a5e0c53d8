#include "ai/TreeSearch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <random>
#include <vector>

#include "game/CellCodes.h"

namespace {

// The padded board: the largest board, 32 x 32, with a border two cells wide.
constexpr int kStride = 32 + 4;
constexpr int kCells = kStride * kStride;
constexpr std::uint8_t kBorder = CELL_OFFBOARD;

// Values. A finished game is worth kWin (a win), -kWin (a loss), -1.5 kWin (a
// loss with no piece left) or 0 (a tie), moved by kPlyStep per ply so that a
// sooner win and a later loss count more, plus the piece margin; every value
// of an unfinished game lies far inside.
constexpr std::int32_t kWin = 100000000;
constexpr std::int32_t kPlyStep = 4096;
constexpr std::int32_t kInfinity = 2 * kWin;

// Cell (x, y), 1-based, on the padded board.
constexpr int Index(int x, int y) { return (x + 1) * kStride + y + 1; }

// Codes 1..8 are pieces for the capture rule.
bool IsPiece(std::uint8_t code) { return static_cast<std::uint8_t>(code - 1) < 8; }

// Zobrist keys: one per cell for each seat's piece, one per cell for a piece
// code of no seat (a raw board can hold one), and one per player to move.
struct ZobristKeys {
    std::array<std::array<std::uint64_t, kCells>, 5> piece{};
    std::array<std::uint64_t, 4> toMove{};
};

const ZobristKeys& Keys() {
    // Fixed numbers, made once; read only afterwards, so any thread may share them.
    static const ZobristKeys keys = [] {
        ZobristKeys k;
        std::uint64_t state = 0x4B656C7077696Bull;
        auto next = [&state] {
            std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        };
        for (auto& codes : k.piece)
            for (auto& key : codes) key = next();
        for (auto& key : k.toMove) key = next();
        return k;
    }();
    return keys;
}

struct Move {
    std::uint16_t from = 0;
    std::uint16_t to = 0;
    bool jump = false;
    std::int16_t order = 0;  // move-ordering key: higher first
};

// What a move changed, to take it back.
struct Undo {
    std::array<std::uint16_t, 8> cells{};
    std::array<std::uint8_t, 8> codes{};
    int converted = 0;
};

enum class Bound : std::uint8_t { None, Exact, Lower, Upper };

struct TableEntry {
    std::uint64_t key = 0;
    std::int32_t value = 0;
    std::int16_t depth = -1;
    Bound bound = Bound::None;
    std::uint16_t from = 0;
    std::uint16_t to = 0;
};

class CTreeSearcher {
public:
    CTreeSearcher(const CGame& game, const TreeSettings& settings, std::uint32_t seed);
    TreeResult Run();

private:
    // --- the position -----------------------------------------------------------------
    int SeatOf(std::uint8_t code) const {
        for (int s = 0; s < m_players; ++s)
            if (code == (1u << s)) return s;
        return -1;
    }
    int KeyIndexOf(std::uint8_t code) const {
        const int seat = SeatOf(code);
        return seat >= 0 ? seat : 4;
    }
    void Play(const Move& move, int seat, Undo& undo);
    void TakeBack(const Move& move, int seat, const Undo& undo);
    int Alive() const;
    int NextSeat(int seat) const { return (seat + 1) % m_players; }

    // --- moves --------------------------------------------------------------------------
    // The moves of `seat`, ordered; inside the tree weak jumps are left out.
    void Generate(int seat, bool all, std::vector<Move>& out);

    // --- values -------------------------------------------------------------------------
    std::int32_t Final(int ply) const;
    std::int32_t Evaluate() const;

    // --- the tree -----------------------------------------------------------------------
    std::int32_t Search(int depth, int ply, std::int32_t alpha, std::int32_t beta, int seat, int passes);
    bool OutOfBudget();
    std::vector<Move>& MovesAt(int ply);

    int m_width;
    int m_height;
    int m_players;
    int m_root;  // the searching player's seat
    TreeSettings m_settings;
    std::mt19937 m_rng;

    std::array<std::uint8_t, kCells> m_cells{};
    std::array<int, 4> m_counts{};
    int m_empties = 0;
    std::uint64_t m_hash = 0;
    std::array<int, 8> m_ring1{};
    std::array<int, 16> m_ring2{};

    std::vector<TableEntry> m_table;
    std::vector<std::vector<Move>> m_moves;
    std::array<std::uint32_t, kCells> m_stamp{};
    std::uint32_t m_stampNow = 0;

    std::uint64_t m_nodes = 0;
    bool m_stopped = false;
    bool m_depthCut = false;  // some line of this iteration was cut by depth, not by the end
    std::chrono::steady_clock::time_point m_deadline;
};

CTreeSearcher::CTreeSearcher(const CGame& game, const TreeSettings& settings, std::uint32_t seed)
    : m_width(game.m_width),
      m_height(game.m_height),
      m_players(std::clamp<int>(game.m_playerCount, 2, 4)),
      m_root(-1),
      m_settings(settings),
      m_rng(seed),
      m_table(std::size_t{1} << std::clamp(settings.tableBits, 8, 24)),
      m_moves(static_cast<std::size_t>(std::max(1, settings.maxDepth)) + 2) {
    int a = 0, b = 0;
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const int off = dx * kStride + dy;
            if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)
                m_ring1[a++] = off;
            else
                m_ring2[b++] = off;
        }
    }
    m_cells.fill(kBorder);
    const ZobristKeys& keys = Keys();
    for (int x = 1; x <= m_width; ++x) {
        for (int y = 1; y <= m_height; ++y) {
            const std::uint8_t code =
                game.GetCell(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
            const int i = Index(x, y);
            m_cells[i] = code;
            if (code == CELL_EMPTY) {
                ++m_empties;
            } else if (IsPiece(code)) {
                const int seat = SeatOf(code);
                if (seat >= 0) ++m_counts[seat];
                m_hash ^= keys.piece[KeyIndexOf(code)][i];
            }
        }
    }
    m_root = SeatOf(game.m_current);
    const auto limit = std::chrono::milliseconds(settings.timeLimitMs > 0 ? settings.timeLimitMs : 0);
    m_deadline = std::chrono::steady_clock::now() + limit;
}

void CTreeSearcher::Play(const Move& move, int seat, Undo& undo) {
    const ZobristKeys& keys = Keys();
    const auto flag = static_cast<std::uint8_t>(1u << seat);
    if (move.jump) {
        m_cells[move.from] = CELL_EMPTY;
        m_hash ^= keys.piece[seat][move.from];
    } else {
        --m_empties;
        ++m_counts[seat];
    }
    m_cells[move.to] = flag;
    m_hash ^= keys.piece[seat][move.to];
    undo.converted = 0;
    for (int off : m_ring1) {
        const int i = move.to + off;
        const std::uint8_t code = m_cells[i];
        if (!IsPiece(code) || code == flag) continue;
        undo.cells[undo.converted] = static_cast<std::uint16_t>(i);
        undo.codes[undo.converted] = code;
        ++undo.converted;
        const int other = SeatOf(code);
        if (other >= 0) --m_counts[other];
        ++m_counts[seat];
        m_hash ^= keys.piece[KeyIndexOf(code)][i] ^ keys.piece[seat][i];
        m_cells[i] = flag;
    }
}

void CTreeSearcher::TakeBack(const Move& move, int seat, const Undo& undo) {
    const ZobristKeys& keys = Keys();
    for (int k = 0; k < undo.converted; ++k) {
        const int i = undo.cells[k];
        const std::uint8_t code = undo.codes[k];
        const int other = SeatOf(code);
        if (other >= 0) ++m_counts[other];
        --m_counts[seat];
        m_hash ^= keys.piece[KeyIndexOf(code)][i] ^ keys.piece[seat][i];
        m_cells[i] = code;
    }
    m_cells[move.to] = CELL_EMPTY;
    m_hash ^= keys.piece[seat][move.to];
    if (move.jump) {
        m_cells[move.from] = static_cast<std::uint8_t>(1u << seat);
        m_hash ^= keys.piece[seat][move.from];
    } else {
        ++m_empties;
        --m_counts[seat];
    }
}

int CTreeSearcher::Alive() const {
    int alive = 0;
    for (int s = 0; s < m_players; ++s) alive += m_counts[s] > 0 ? 1 : 0;
    return alive;
}

std::vector<Move>& CTreeSearcher::MovesAt(int ply) { return m_moves[static_cast<std::size_t>(ply)]; }

// Higher ordering key first; the cells decide between equal keys, so that the
// order is the same on every standard library.
bool SearchFirst(const Move& a, const Move& b) {
    if (a.order != b.order) return a.order > b.order;
    if (a.to != b.to) return a.to < b.to;
    return a.from < b.from;
}

void CTreeSearcher::Generate(int seat, bool all, std::vector<Move>& out) {
    out.clear();
    const auto flag = static_cast<std::uint8_t>(1u << seat);
    ++m_stampNow;
    if (m_stampNow == 0) {
        m_stamp.fill(0);
        m_stampNow = 1;
    }
    // Pieces converted by a move into cell i: every other piece next to it.
    auto gainAt = [&](int i) {
        int gain = 0;
        for (int off : m_ring1) {
            const std::uint8_t code = m_cells[i + off];
            gain += IsPiece(code) && code != flag ? 1 : 0;
        }
        return gain;
    };
    // A jump that converts fewer pieces than this is left out inside the tree
    // while a clone exists; never one that may take an opponent's last piece.
    int weakJump = 2;
    for (int s = 0; s < m_players; ++s)
        if (s != seat && m_counts[s] > 0) weakJump = std::min(weakJump, m_counts[s]);
    std::size_t clones = 0;
    for (int x = 1; x <= m_width; ++x) {
        for (int y = 1; y <= m_height; ++y) {
            const int i = Index(x, y);
            if (m_cells[i] != flag) continue;
            for (int off : m_ring1) {
                const int j = i + off;
                if (m_cells[j] != CELL_EMPTY || m_stamp[j] == m_stampNow) continue;
                m_stamp[j] = m_stampNow;
                const int gain = gainAt(j);
                out.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j), false,
                               static_cast<std::int16_t>(16 * gain + 8)});
                ++clones;
            }
        }
    }
    for (int x = 1; x <= m_width; ++x) {
        for (int y = 1; y <= m_height; ++y) {
            const int i = Index(x, y);
            if (m_cells[i] != flag) continue;
            for (int off : m_ring2) {
                const int j = i + off;
                if (m_cells[j] != CELL_EMPTY) continue;
                const int gain = gainAt(j);
                if (!all && clones > 0 && gain < weakJump) continue;
                out.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j), true,
                               static_cast<std::int16_t>(16 * gain - 4)});
            }
        }
    }
}

std::int32_t CTreeSearcher::Final(int ply) const {
    const int own = m_counts[m_root];
    int best = 0;
    for (int s = 0; s < m_players; ++s)
        if (s != m_root) best = std::max(best, m_counts[s]);
    const std::int32_t margin = own - best;
    // Wiped out is the worst end of all, whatever the ply.
    if (own == 0) return -kWin - kWin / 2 + kPlyStep * ply + margin;
    if (own > best) return kWin - kPlyStep * ply + margin;
    if (own < best) return -kWin + kPlyStep * ply + margin;
    return margin;
}

std::int32_t CTreeSearcher::Evaluate() const {
    // Per seat: empty cells next to its pieces, and (piece, empty neighbour) pairs.
    std::array<int, 4> liberties{};
    std::array<int, 4> exposure{};
    if (m_settings.libertyWeight != 0 || m_settings.exposureWeight != 0) {
        for (int x = 1; x <= m_width; ++x) {
            for (int y = 1; y <= m_height; ++y) {
                const int i = Index(x, y);
                if (m_cells[i] != CELL_EMPTY) continue;
                unsigned seen = 0;
                for (int off : m_ring1) {
                    const std::uint8_t code = m_cells[i + off];
                    if (code == 0 || code > CELL_P4) continue;
                    seen |= code;
                    const int seat = SeatOf(code);
                    if (seat >= 0) ++exposure[seat];
                }
                for (int s = 0; s < m_players; ++s) liberties[s] += (seen >> s) & 1u;
            }
        }
    }
    std::int32_t own = 0;
    std::int32_t best = std::numeric_limits<std::int32_t>::min();
    for (int s = 0; s < m_players; ++s) {
        const std::int32_t value = 100 * m_counts[s] + m_settings.libertyWeight * liberties[s] -
                                   m_settings.exposureWeight * exposure[s];
        if (s == m_root)
            own = value;
        else if (m_counts[s] > 0 || m_players == 2)
            best = std::max(best, value);
    }
    if (best == std::numeric_limits<std::int32_t>::min()) best = 0;
    return own - best;
}

bool CTreeSearcher::OutOfBudget() {
    if (m_stopped) return true;
    if (m_settings.nodeLimit > 0 && m_nodes >= m_settings.nodeLimit) m_stopped = true;
    if ((m_nodes & 127) == 0) {
        if (m_settings.stop != nullptr && m_settings.stop->load(std::memory_order_relaxed)) m_stopped = true;
        if (m_settings.timeLimitMs > 0 && std::chrono::steady_clock::now() >= m_deadline) m_stopped = true;
    }
    return m_stopped;
}

std::int32_t CTreeSearcher::Search(int depth, int ply, std::int32_t alpha, std::int32_t beta, int seat,
                                   int passes) {
    ++m_nodes;
    if (OutOfBudget()) return 0;
    // The end of the game (the board full, one player left with pieces), or of
    // the searching player's part in it (no piece left).
    if (m_empties == 0 || Alive() <= 1 || m_counts[m_root] == 0) return Final(ply);
    if (depth <= 0) {
        m_depthCut = true;
        return Evaluate();
    }
    // A player without pieces is passed over at once.
    if (m_counts[seat] == 0) return Search(depth, ply, alpha, beta, NextSeat(seat), passes);

    const std::uint64_t key = m_hash ^ Keys().toMove[seat];
    TableEntry& entry = m_table[key & (m_table.size() - 1)];
    std::uint16_t hintFrom = 0, hintTo = 0;
    if (entry.key == key && entry.bound != Bound::None) {
        hintFrom = entry.from;
        hintTo = entry.to;
        if (entry.depth >= depth) {
            if (entry.bound == Bound::Exact) return entry.value;
            if (entry.bound == Bound::Lower && entry.value >= beta) return entry.value;
            if (entry.bound == Bound::Upper && entry.value <= alpha) return entry.value;
        }
    }

    std::vector<Move>& moves = MovesAt(ply);
    Generate(seat, false, moves);
    if (moves.empty()) {
        // Stuck: the turn goes on; nobody able to move ends the game.
        if (passes + 1 >= Alive()) return Final(ply);
        return Search(depth, ply, alpha, beta, NextSeat(seat), passes + 1);
    }
    for (Move& m : moves)
        if (m.from == hintFrom && m.to == hintTo) m.order = std::numeric_limits<std::int16_t>::max();
    std::sort(moves.begin(), moves.end(), SearchFirst);

    const bool maximising = seat == m_root;
    const std::int32_t alphaIn = alpha, betaIn = beta;
    std::int32_t best = maximising ? -kInfinity : kInfinity;
    Move bestMove = moves.front();
    const int next = NextSeat(seat);
    for (const Move& move : moves) {
        Undo undo;
        Play(move, seat, undo);
        const std::int32_t value = Search(depth - 1, ply + 1, alpha, beta, next, 0);
        TakeBack(move, seat, undo);
        if (m_stopped) return 0;
        if (maximising ? value > best : value < best) {
            best = value;
            bestMove = move;
        }
        if (maximising)
            alpha = std::max(alpha, best);
        else
            beta = std::min(beta, best);
        if (alpha >= beta) break;
    }
    entry.key = key;
    entry.value = best;
    entry.depth = static_cast<std::int16_t>(depth);
    entry.bound = best <= alphaIn ? Bound::Upper : best >= betaIn ? Bound::Lower : Bound::Exact;
    entry.from = bestMove.from;
    entry.to = bestMove.to;
    return best;
}

TreeResult CTreeSearcher::Run() {
    TreeResult result;
    if (m_root < 0 || m_counts[m_root] == 0) return result;
    // 1. Every root move, in a random order first so that equal moves are
    //    met in a different order each time, then by the ordering key.
    std::vector<Move> root;
    Generate(m_root, true, root);
    if (root.empty()) return result;
    std::shuffle(root.begin(), root.end(), m_rng);
    std::stable_sort(root.begin(), root.end(),
                     [](const Move& a, const Move& b) { return a.order > b.order; });

    auto toScored = [](const Move& m, std::int32_t value) {
        auto coord = [](int i, bool column) {
            return static_cast<std::uint8_t>(column ? i / kStride - 1 : i % kStride - 1);
        };
        return ScoredMove{coord(m.from, true), coord(m.from, false), coord(m.to, true), coord(m.to, false),
                          value};
    };
    result.move = toScored(root.front(), 0);
    if (root.size() == 1) return result;

    // 2. Iterative deepening: the best move of each iteration first in the next.
    const int next = NextSeat(m_root);
    const int maxDepth = std::max(1, m_settings.maxDepth);
    for (int depth = 1; depth <= maxDepth; ++depth) {
        m_depthCut = false;
        std::int32_t best = -kInfinity;
        std::size_t bestIndex = 0;
        int ties = 0;
        std::size_t searched = 0;
        for (std::size_t k = 0; k < root.size(); ++k) {
            Undo undo;
            Play(root[k], m_root, undo);
            // One below the best so far: a value equal to the best is exact.
            const std::int32_t alpha = k == 0 ? -kInfinity : best - 1;
            const std::int32_t value = Search(depth - 1, 1, alpha, kInfinity, next, 0);
            TakeBack(root[k], m_root, undo);
            if (m_stopped) break;
            ++searched;
            if (value > best) {
                best = value;
                bestIndex = k;
                ties = 1;
            } else if (value == best) {
                // Every one of the equal best moves is as likely to be played.
                ++ties;
                if (std::uniform_int_distribution<int>(1, ties)(m_rng) == 1) bestIndex = k;
            }
        }
        // 3. A finished iteration counts; so does an unfinished one whose first
        //    move (the best of the last) was searched, since every move it
        //    prefers was searched to the full depth.
        if (searched > 0) result.move = toScored(root[bestIndex], best);
        if (m_stopped) break;
        result.depth = depth;
        std::rotate(root.begin(), root.begin() + static_cast<std::ptrdiff_t>(bestIndex),
                    root.begin() + static_cast<std::ptrdiff_t>(bestIndex) + 1);
        // The whole tree was seen, or the end is decided: no deeper look helps.
        if (!m_depthCut || best >= kWin / 2 || best <= -kWin / 2) break;
    }
    result.nodes = m_nodes;
    return result;
}

}  // namespace

TreeResult SearchTree(const CGame& game, const TreeSettings& settings, std::uint32_t seed) {
    CTreeSearcher searcher(game, settings, seed);
    return searcher.Run();
}
