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
constexpr std::int32_t kWin = TREE_WIN;
constexpr std::int32_t kPlyStep = TREE_PLY_STEP;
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
    bool complete = false;  // the tree below ended everywhere, no depth cut
    std::uint16_t from = 0;
    std::uint16_t to = 0;
};

class CTreeSearcher {
public:
    CTreeSearcher(const CGame& game, const TreeSettings& settings, std::uint32_t seed,
                  const std::vector<std::uint64_t>* history);
    TreeResult Run();
    TreeDepthResult RunToDepth(int depth, int rounds);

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
    // Every move of `seat` (one clone per empty cell next to its pieces, every
    // jump), with its ordering key.
    void Generate(int seat, std::vector<Move>& out);

    // --- values -------------------------------------------------------------------------
    std::int32_t Final(int ply) const;
    std::int32_t Evaluate() const;

    // --- the tree -----------------------------------------------------------------------
    std::int32_t Search(int depth, int ply, std::int32_t alpha, std::int32_t beta, int seat, int passes);
    bool OutOfBudget();
    std::vector<Move>& MovesAt(int ply);

    // --- the root -----------------------------------------------------------------------
    struct Iteration {
        std::int32_t value = 0;         // of the best root move
        std::vector<std::size_t> best;  // every root move of that value (indices)
        std::size_t searched = 0;       // root moves searched before a stop
        bool complete = false;          // the tree ended everywhere within the depth
    };
    bool PrepareRoot();
    Iteration SearchRoot(int depth);
    static ScoredMove ToScored(const Move& m, std::int32_t value);
    static bool Decided(const Iteration& it);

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
    std::vector<Move> m_rootMoves;
    // The keys of the game's positions so far, sorted, and a quick filter of them.
    static constexpr std::size_t kHistoryBits = 1u << 16;
    std::vector<std::uint64_t> m_history;
    std::vector<bool> m_historyBits = std::vector<bool>(kHistoryBits, false);
    bool Repeats(std::uint64_t key) const {
        return m_historyBits[key & (kHistoryBits - 1)] &&
               std::binary_search(m_history.begin(), m_history.end(), key);
    }
    std::vector<std::vector<Move>> m_moves;
    std::array<std::uint32_t, kCells> m_stamp{};
    std::uint32_t m_stampNow = 0;

    std::uint64_t m_nodes = 0;
    bool m_stopped = false;
    bool m_depthCut = false;  // some line of this iteration was cut by depth, not by the end
    std::chrono::steady_clock::time_point m_deadline;
};

CTreeSearcher::CTreeSearcher(const CGame& game, const TreeSettings& settings, std::uint32_t seed,
                             const std::vector<std::uint64_t>* history)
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
    // The positions the game has been through, this one among them.
    if (history != nullptr) m_history = *history;
    if (m_root >= 0) m_history.push_back(m_hash ^ keys.toMove[static_cast<std::size_t>(m_root)]);
    std::sort(m_history.begin(), m_history.end());
    m_history.erase(std::unique(m_history.begin(), m_history.end()), m_history.end());
    for (std::uint64_t key : m_history) m_historyBits[key & (kHistoryBits - 1)] = true;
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

void CTreeSearcher::Generate(int seat, std::vector<Move>& out) {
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

// Values of finished games depend on the ply they are reached at. The table
// keeps them as seen from the node that stores them (plies counted from it),
// so that an entry answers the same position reached at another ply.
std::int32_t ToTable(std::int32_t value, int ply) {
    if (value >= kWin / 2) return value + kPlyStep * ply;
    if (value <= -kWin / 2) return value - kPlyStep * ply;
    return value;
}

std::int32_t FromTable(std::int32_t value, int ply) {
    if (value >= kWin / 2) return value - kPlyStep * ply;
    if (value <= -kWin / 2) return value + kPlyStep * ply;
    return value;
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
    // A position the game has already been through, with the same player to
    // move, is worth a tie: a player ahead goes another way, one behind may
    // take it. (A player stuck here is never the one to move in the game, so
    // its key is never among them; the turn passes and the next is asked.)
    if (Repeats(key)) return 0;
    TableEntry& entry = m_table[key & (m_table.size() - 1)];
    std::uint16_t hintFrom = 0, hintTo = 0;
    if (entry.key == key && entry.bound != Bound::None) {
        hintFrom = entry.from;
        hintTo = entry.to;
        // An entry answers a search of its own depth. The same position can be
        // met at another depth (moves around a pass reach it at another ply),
        // and a deeper search of it gives another value; only a tree that ended
        // everywhere gives the same at any depth from its own on.
        if (entry.depth == depth || (entry.complete && entry.depth < depth)) {
            const std::int32_t value = FromTable(entry.value, ply);
            const bool cut = entry.bound == Bound::Exact || (entry.bound == Bound::Lower && value >= beta) ||
                             (entry.bound == Bound::Upper && value <= alpha);
            if (cut) {
                // The entry stands for a tree this iteration did not walk: unless
                // that tree ended everywhere, a deeper one may tell more.
                if (!entry.complete) m_depthCut = true;
                return value;
            }
        }
    }

    std::vector<Move>& moves = MovesAt(ply);
    Generate(seat, moves);
    if (moves.empty()) {
        // Stuck: the turn goes on; nobody able to move ends the game.
        if (passes + 1 >= Alive()) return Final(ply);
        return Search(depth, ply, alpha, beta, NextSeat(seat), passes + 1);
    }
    for (Move& m : moves)
        if (m.from == hintFrom && m.to == hintTo) m.order = std::numeric_limits<std::int16_t>::max();
    std::sort(moves.begin(), moves.end(), SearchFirst);

    // Whether the tree below this node ends everywhere, kept apart from the
    // rest of the iteration.
    const bool cutBefore = m_depthCut;
    m_depthCut = false;
    const bool maximising = seat == m_root;
    const std::int32_t alphaIn = alpha, betaIn = beta;
    std::int32_t best = maximising ? -kInfinity : kInfinity;
    Move bestMove = moves.front();
    const int next = NextSeat(seat);
    bool first = true;
    for (const Move& move : moves) {
        Undo undo;
        Play(move, seat, undo);
        std::int32_t value;
        if (first) {
            value = Search(depth - 1, ply + 1, alpha, beta, next, 0);
            first = false;
        } else if (maximising) {
            // After the first move, a window of one only asks whether a move
            // does better; the few that do are searched again in full.
            value = Search(depth - 1, ply + 1, alpha, alpha + 1, next, 0);
            if (value > alpha && value < beta && !m_stopped)
                value = Search(depth - 1, ply + 1, alpha, beta, next, 0);
        } else {
            value = Search(depth - 1, ply + 1, beta - 1, beta, next, 0);
            if (value < beta && value > alpha && !m_stopped)
                value = Search(depth - 1, ply + 1, alpha, beta, next, 0);
        }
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
    entry.value = ToTable(best, ply);
    entry.depth = static_cast<std::int16_t>(depth);
    entry.bound = best <= alphaIn ? Bound::Upper : best >= betaIn ? Bound::Lower : Bound::Exact;
    entry.complete = !m_depthCut;
    entry.from = bestMove.from;
    entry.to = bestMove.to;
    m_depthCut = m_depthCut || cutBefore;
    return best;
}

bool CTreeSearcher::PrepareRoot() {
    m_rootMoves.clear();
    if (m_root < 0 || m_counts[m_root] == 0) return false;
    // Every root move, in a random order first so that equal moves are met in
    // a different order each time, then by the ordering key.
    Generate(m_root, m_rootMoves);
    std::shuffle(m_rootMoves.begin(), m_rootMoves.end(), m_rng);
    std::stable_sort(m_rootMoves.begin(), m_rootMoves.end(),
                     [](const Move& a, const Move& b) { return a.order > b.order; });
    return !m_rootMoves.empty();
}

CTreeSearcher::Iteration CTreeSearcher::SearchRoot(int depth) {
    Iteration it;
    m_depthCut = false;
    const int next = NextSeat(m_root);
    for (std::size_t k = 0; k < m_rootMoves.size(); ++k) {
        Undo undo;
        Play(m_rootMoves[k], m_root, undo);
        // One below the best so far: a value equal to the best is exact, and a
        // lower one stays below it.
        const std::int32_t alpha = k == 0 ? -kInfinity : it.value - 1;
        const std::int32_t value = Search(depth - 1, 1, alpha, kInfinity, next, 0);
        TakeBack(m_rootMoves[k], m_root, undo);
        if (m_stopped) break;
        ++it.searched;
        if (k == 0 || value > it.value) {
            it.value = value;
            it.best.assign(1, k);
        } else if (value == it.value) {
            it.best.push_back(k);
        }
    }
    it.complete = !m_depthCut && !m_stopped;
    return it;
}

ScoredMove CTreeSearcher::ToScored(const Move& m, std::int32_t value) {
    auto coord = [](int i, bool column) {
        return static_cast<std::uint8_t>(column ? i / kStride - 1 : i % kStride - 1);
    };
    return ScoredMove{coord(m.from, true), coord(m.from, false), coord(m.to, true), coord(m.to, false),
                      value};
}

bool CTreeSearcher::Decided(const Iteration& it) {
    // The whole tree was seen, or the end is decided: no deeper look changes
    // the value. A forced win cannot come sooner, nor a forced wipe-out later;
    // but a forced loss can still turn into a wipe-out further down, which is
    // worse at any ply, so a loss alone does not stop the deepening.
    return it.complete || it.value >= kWin / 2 || it.value <= -kWin - kWin / 4;
}

TreeResult CTreeSearcher::Run() {
    TreeResult result;
    if (!PrepareRoot()) return result;
    result.move = ToScored(m_rootMoves.front(), 0);
    if (m_rootMoves.size() == 1) return result;

    // Iterative deepening: the best move of each iteration first in the next.
    const int maxDepth = std::max(1, m_settings.maxDepth);
    for (int depth = 1; depth <= maxDepth; ++depth) {
        const Iteration it = SearchRoot(depth);
        // A finished iteration counts; so does an unfinished one whose first
        // move (the best of the last) was searched, since every move it
        // prefers was searched to the full depth.
        if (it.searched == 0) break;
        // Every one of the equal best moves is as likely to be played.
        const std::size_t pick =
            it.best[std::uniform_int_distribution<std::size_t>(0, it.best.size() - 1)(m_rng)];
        result.move = ToScored(m_rootMoves[pick], it.value);
        if (m_stopped) break;
        result.depth = depth;
        std::rotate(m_rootMoves.begin(), m_rootMoves.begin() + static_cast<std::ptrdiff_t>(pick),
                    m_rootMoves.begin() + static_cast<std::ptrdiff_t>(pick) + 1);
        if (Decided(it)) break;
    }
    result.nodes = m_nodes;
    return result;
}

TreeDepthResult CTreeSearcher::RunToDepth(int depth, int rounds) {
    TreeDepthResult result;
    for (int round = 0; round < std::max(1, rounds); ++round) {
        // Each round meets the root moves in another order, on the table the
        // rounds before it filled.
        if (!PrepareRoot()) return result;
        for (int d = 1; d <= depth; ++d) {
            const Iteration it = SearchRoot(d);
            if (m_stopped || it.searched == 0) break;
            result.value = it.value;
            result.best.clear();
            for (std::size_t k : it.best) result.best.push_back(ToScored(m_rootMoves[k], it.value));
            result.depth = d;
            if (Decided(it)) break;
            // The first best move first in the next iteration, as in play.
            const std::size_t first = it.best.front();
            std::rotate(m_rootMoves.begin(), m_rootMoves.begin() + static_cast<std::ptrdiff_t>(first),
                        m_rootMoves.begin() + static_cast<std::ptrdiff_t>(first) + 1);
        }
    }
    // After the rounds, every root move is asked with windows of one about
    // values above and below the best (each answer a bound, kept in the table
    // for the next), then once more with a full window, on a table filled
    // under all those narrower ones: its exact value.
    if (rounds > 1 && result.depth > 0) {
        const int next = NextSeat(m_root);
        static constexpr std::int32_t kOffsets[] = {-400, 60, -7, 1, 0, -60, 400, 7, -1};
        for (std::int32_t offset : kOffsets) {
            for (const Move& move : m_rootMoves) {
                const std::int32_t threshold = result.value + offset;
                Undo undo;
                Play(move, m_root, undo);
                const std::int32_t value = Search(depth - 1, 1, threshold - 1, threshold, next, 0);
                TakeBack(move, m_root, undo);
                result.probes.push_back({ToScored(move, value), threshold});
            }
        }
        for (const Move& move : m_rootMoves) {
            Undo undo;
            Play(move, m_root, undo);
            const std::int32_t value = Search(depth - 1, 1, -kInfinity, kInfinity, next, 0);
            TakeBack(move, m_root, undo);
            result.all.push_back(ToScored(move, value));
        }
    }
    result.nodes = m_nodes;
    return result;
}

}  // namespace

TreeResult SearchTree(const CGame& game, const TreeSettings& settings, std::uint32_t seed) {
    return SearchTree(game, settings, seed, nullptr);
}

TreeResult SearchTree(const CGame& game, const TreeSettings& settings, std::uint32_t seed,
                      const std::vector<std::uint64_t>* history) {
    CTreeSearcher searcher(game, settings, seed, history);
    return searcher.Run();
}

TreeDepthResult SearchTreeToDepth(const CGame& game, const TreeSettings& settings, int depth,
                                  std::uint32_t seed, int rounds, const std::vector<std::uint64_t>* history) {
    TreeSettings fixed = settings;
    fixed.nodeLimit = 0;
    fixed.timeLimitMs = 0;
    fixed.maxDepth = std::max(1, depth);
    CTreeSearcher searcher(game, fixed, seed, history);
    return searcher.RunToDepth(fixed.maxDepth, rounds);
}

std::uint64_t PositionKey(const CGame& game) {
    const ZobristKeys& keys = Keys();
    const int players = std::clamp<int>(game.m_playerCount, 2, 4);
    auto keyIndexOf = [players](std::uint8_t code) {
        for (int s = 0; s < players; ++s)
            if (code == (1u << s)) return s;
        return 4;
    };
    std::uint64_t hash = 0;
    for (int x = 1; x <= game.m_width; ++x) {
        for (int y = 1; y <= game.m_height; ++y) {
            const std::uint8_t code =
                game.GetCell(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
            if (IsPiece(code)) hash ^= keys.piece[static_cast<std::size_t>(keyIndexOf(code))][Index(x, y)];
        }
    }
    const int seat = keyIndexOf(game.m_current);
    return seat < 4 ? hash ^ keys.toMove[static_cast<std::size_t>(seat)] : hash;
}
