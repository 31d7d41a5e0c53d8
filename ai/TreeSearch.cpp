#include "ai/TreeSearch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "ai/BitBoard.h"
#include "game/CellCodes.h"

namespace {

// Values. A finished game is worth kWin (a win), -kWin (a loss), -1.5 kWin (a
// loss with no piece left) or 0 (a tie), moved by kPlyStep per ply so that a
// sooner win and a later loss count more, plus the piece margin; every value
// of an unfinished game lies far inside.
constexpr std::int32_t kWin = TREE_WIN;
constexpr std::int32_t kPlyStep = TREE_PLY_STEP;
constexpr std::int32_t kRepeat = TREE_REPEAT;
constexpr std::int32_t kInfinity = 2 * kWin;

struct Move {
    std::uint16_t from = 0;
    std::uint16_t to = 0;
    std::int8_t seat = 0;  // the mover
    bool jump = false;
    std::int16_t order = 0;  // move-ordering key: higher first

    bitboard::Move Rules() const { return {from, to, jump}; }
    // Higher first: the ordering key, then the lower destination, then the
    // lower source, so that the order is the same on every standard library.
    std::uint64_t Rank() const {
        return (std::uint64_t(std::uint16_t(order + 32768)) << 32) | (std::uint64_t(0xFFFFu - to) << 16) |
               (0xFFFFu - from);
    }
};

// The moves of one node, in a buffer kept for its ply: filled without
// allocating once it has grown to the largest node met.
struct MoveList {
    std::vector<Move> moves;
    std::size_t size = 0;

    void Clear(std::size_t most) {
        if (moves.size() < most) moves.resize(most);
        size = 0;
    }
    void Add(const Move& m) { moves[size++] = m; }
    Move* begin() { return moves.data(); }
    Move* end() { return moves.data() + size; }
    bool empty() const { return size == 0; }
};

// Brings the best of moves [k, end) to k. The first few moves of a node are
// picked one by one, since a cut mostly comes early; the rest, if the node
// gets that far, are sorted at once.
void BringBest(Move* first, Move* last, std::size_t k) {
    constexpr std::size_t kPicked = 4;
    Move* at = first + k;
    if (k < kPicked) {
        Move* best = at;
        for (Move* m = at + 1; m < last; ++m)
            if (m->Rank() > best->Rank()) best = m;
        std::swap(*at, *best);
    } else if (k == kPicked) {
        std::sort(at, last, [](const Move& a, const Move& b) { return a.Rank() > b.Rank(); });
    }
}

enum class Bound : std::uint8_t { None, Exact, Lower, Upper };

struct TableEntry {
    std::int32_t value = 0;
    int depth = 0;
    Bound bound = Bound::None;
    bool complete = false;  // the tree below ended everywhere, no depth cut
    std::uint16_t from = 0;
    std::uint16_t to = 0;
};

// The transposition table, shared by every thread of one search without a
// lock. An entry is one word of data (value, depth, bound, completeness and
// the best move's cells, packed) beside a check word, the key XOR the data:
// a reader takes the entry only when the two give back its key, so an entry
// half written by another thread reads as a miss. Entries come in buckets of
// four, one cache line, picked by the key. Since an entry answers a search of
// its own depth only, a bucket may hold one position at several depths; a new
// entry replaces the one of its own key and depth, else the bucket's
// shallowest (the deep ones stand for the most work), so the entries near the
// root stay for the whole move and the hint of the last iteration is found.
class CSharedTable {
public:
    // 2^bits entries in buckets of `ways` (1 or 4).
    CSharedTable(int bits, int ways)
        : m_ways(ways == 4 ? 4 : 1),
          m_mask((std::size_t{1} << bits) / static_cast<std::size_t>(m_ways) - 1),
          m_slots(std::make_unique<Line[]>((m_mask + 1) * static_cast<std::size_t>(m_ways) / 4 + 1)) {}

    // The entry of `key` that answers a search `depth` deep (its own depth,
    // or a lesser one whose tree ended everywhere), true if there is one; the
    // best move of the deepest entry of the key, if any, in `hint` either way.
    bool Probe(std::uint64_t key, int depth, TableEntry& out, TableEntry& hint) const {
        const Slot* bucket = Bucket(key);
        bool answered = false;
        int hintDepth = -1;
        for (const Slot* slot = bucket; slot != bucket + m_ways; ++slot) {
            TableEntry e;
            if (!Read(*slot, key, e)) continue;
            if (e.depth > hintDepth) hint = e, hintDepth = e.depth;
            if (e.depth == depth || (e.complete && e.depth < depth && !answered)) {
                out = e;
                answered = true;
            }
        }
        return answered;
    }

    void Store(std::uint64_t key, const TableEntry& e) {
        const std::uint64_t data =
            std::uint64_t(static_cast<std::uint32_t>(e.value)) | (std::uint64_t(e.depth & 0xFF) << 32) |
            (std::uint64_t(static_cast<unsigned>(e.bound) & 3) << 40) |
            (std::uint64_t(e.complete ? 1 : 0) << 42) | (std::uint64_t(e.from & 0x3FF) << 43) |
            (std::uint64_t(e.to & 0x3FF) << 53);
        Slot* bucket = Bucket(key);
        Slot* victim = bucket;
        int victimDepth = std::numeric_limits<int>::max();
        for (Slot* slot = bucket; slot != bucket + m_ways && m_ways > 1; ++slot) {
            const std::uint64_t oldData = slot->data.load(std::memory_order_relaxed);
            const std::uint64_t oldCheck = slot->check.load(std::memory_order_relaxed);
            const TableEntry old = Decode(oldData);
            // An empty slot, or this position at this depth: taken at once.
            if (old.bound == Bound::None || ((oldCheck ^ oldData) == key && old.depth == e.depth)) {
                victim = slot;
                break;
            }
            if (old.depth < victimDepth) victim = slot, victimDepth = old.depth;
        }
        victim->data.store(data, std::memory_order_relaxed);
        victim->check.store(key ^ data, std::memory_order_relaxed);
    }

private:
    struct Slot {
        std::atomic<std::uint64_t> check{0};
        std::atomic<std::uint64_t> data{0};
    };
    // Four slots, one cache line.
    struct alignas(64) Line {
        Slot slots[4];
    };
    Slot* Bucket(std::uint64_t key) const {
        return &m_slots[(key & m_mask) * static_cast<std::size_t>(m_ways) / 4]
                    .slots[(key & m_mask) * static_cast<std::size_t>(m_ways) % 4];
    }
    static TableEntry Decode(std::uint64_t data) {
        TableEntry out;
        out.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(data));
        out.depth = static_cast<int>((data >> 32) & 0xFF);
        out.bound = static_cast<Bound>((data >> 40) & 3);
        out.complete = ((data >> 42) & 1) != 0;
        out.from = static_cast<std::uint16_t>((data >> 43) & 0x3FF);
        out.to = static_cast<std::uint16_t>((data >> 53) & 0x3FF);
        return out;
    }
    // The entry of `slot` if it holds `key` whole.
    static bool Read(const Slot& slot, std::uint64_t key, TableEntry& out) {
        const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
        const std::uint64_t check = slot.check.load(std::memory_order_relaxed);
        if ((check ^ data) != key) return false;
        out = Decode(data);
        return out.bound != Bound::None;
    }
    int m_ways;
    std::size_t m_mask;
    std::unique_ptr<Line[]> m_slots;
};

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

// What the threads of one search share: the table, the end of the search.
// What the threads of one search share: the table, the game's positions so
// far, the end of the search.
struct Shared {
    Shared(const TreeSettings& settings, const std::vector<std::uint64_t>* played, std::uint64_t rootKey,
           bool rootSeated)
        : table(std::clamp(settings.tableBits, 8, 24), settings.tableWays) {
        // The positions the game has been through, this one among them.
        if (played != nullptr) history = *played;
        if (rootSeated) history.push_back(rootKey);
        std::sort(history.begin(), history.end());
        history.erase(std::unique(history.begin(), history.end()), history.end());
        for (std::uint64_t key : history) historyBits[key & (kHistoryBits - 1)] = true;
    }
    bool Repeats(std::uint64_t key) const {
        return historyBits[key & (kHistoryBits - 1)] &&
               std::binary_search(history.begin(), history.end(), key);
    }

    CSharedTable table;
    // The keys of the game's positions so far, sorted, and a quick filter of them.
    static constexpr std::size_t kHistoryBits = 1u << 16;
    std::vector<std::uint64_t> history;
    std::vector<bool> historyBits = std::vector<bool>(kHistoryBits, false);
    std::atomic<bool> done{false};  // the main thread has its answer: helpers stop
};

template <int N>
class CTreeSearcher {
public:
    CTreeSearcher(const bitboard::CBitGeometry<N>& geometry, const CGame& game, const TreeSettings& settings,
                  std::uint32_t seed, Shared& shared, bool helper)
        : m_geo(geometry),
          m_board(geometry, game),
          m_players(m_board.Players()),
          m_root(-1),
          m_settings(settings),
          m_rng(seed),
          m_shared(shared),
          m_helper(helper),
          m_moves(static_cast<std::size_t>(std::max(1, settings.maxDepth)) + 2) {
        for (int s = 0; s < m_players; ++s)
            if (game.m_current == (1u << s)) m_root = s;
        const auto limit = std::chrono::milliseconds(settings.timeLimitMs > 0 ? settings.timeLimitMs : 0);
        m_deadline = std::chrono::steady_clock::now() + limit;
    }

    TreeResult Run();
    TreeDepthResult RunToDepth(int depth, int rounds);
    // Helper thread `index`: deepens, only to fill the shared
    // table, until the main thread is done.
    void Help(int index);
    std::uint64_t Nodes() const { return m_nodes; }

private:
    // --- moves --------------------------------------------------------------------------
    // Appends every move of `seat` (one clone per empty cell next to its
    // pieces, every jump), with its ordering key.
    void Generate(int seat, MoveList& out) const;
    // Room for every move of `seat`.
    std::size_t MostMoves(int seat) const {
        return static_cast<std::size_t>(m_geo.cells + 16 * m_board.Count(seat));
    }

    // --- values -------------------------------------------------------------------------
    std::int32_t Final(int ply) const;
    std::int32_t Evaluate() const;

    // --- the tree -----------------------------------------------------------------------
    // `opponents`: the layer of the opponents' replies, else the searching player's.
    // A table entry that answers this node: its value in `value`; the
    // entry's best move, if any, in the hint either way.
    bool Answered(std::uint64_t key, int depth, int ply, std::int32_t alpha, std::int32_t beta,
                  std::uint16_t& hintFrom, std::uint16_t& hintTo, std::int32_t& value);
    // The moves of a node, the hinted one first, each made by `make` and
    // searched by `below(alpha, beta)` (after the first with a window of one,
    // again in full when it does better), the answer stored in the table.
    template <class MakeMove, class SearchBelow>
    std::int32_t Expand(MoveList& moves, std::uint64_t key, int depth, int ply, std::int32_t alpha,
                        std::int32_t beta, bool maximising, std::uint16_t hintFrom, std::uint16_t hintTo,
                        MakeMove make, SearchBelow below);
    std::int32_t Search(int depth, int ply, std::int32_t alpha, std::int32_t beta, bool opponents,
                        int passes);
    // With three or four players and `turnOrder`: the player to move on the
    // board moves, in the game's turn order.
    // `moved`: the seat whose move led here.
    std::int32_t SearchTurn(int depth, int ply, std::int32_t alpha, std::int32_t beta, int moved);
    bool TurnOrder() const { return m_players > 2 && m_settings.turnOrder; }
    // A root move, and the rest of the tree below it.
    void PlaceRoot(const Move& m, bitboard::Undo<N>& undo) {
        if (TurnOrder())
            m_board.Make(m.Rules(), undo);
        else
            m_board.Place(m.Rules(), m_root, undo);
    }
    std::int32_t BelowRoot(int depth, std::int32_t alpha, std::int32_t beta) {
        return TurnOrder() ? SearchTurn(depth, 1, alpha, beta, m_root)
                           : Search(depth, 1, alpha, beta, true, 0);
    }
    bool OutOfBudget();
    int Alive() const {
        int alive = 0;
        for (int s = 0; s < m_players; ++s) alive += m_board.Count(s) > 0 ? 1 : 0;
        return alive;
    }

    // --- the root -----------------------------------------------------------------------
    struct Iteration {
        std::int32_t value = 0;         // of the best root move
        std::vector<std::size_t> best;  // every root move of that value (indices)
        std::size_t searched = 0;       // root moves searched before a stop
        bool complete = false;          // the tree ended everywhere within the depth
    };
    bool PrepareRoot();
    Iteration SearchRoot(int depth);
    static bool Decided(const Iteration& it);
    ScoredMove ToScored(const Move& m, std::int32_t value) const {
        return ScoredMove{
            static_cast<std::uint8_t>(m_geo.X(m.from)), static_cast<std::uint8_t>(m_geo.Y(m.from)),
            static_cast<std::uint8_t>(m_geo.X(m.to)), static_cast<std::uint8_t>(m_geo.Y(m.to)), value};
    }

    const bitboard::CBitGeometry<N>& m_geo;
    bitboard::CBitBoard<N> m_board;
    int m_players;
    int m_root;  // the searching player's seat
    TreeSettings m_settings;
    std::mt19937 m_rng;

    Shared& m_shared;
    bool m_helper;
    std::vector<Move> m_rootMoves;
    std::vector<MoveList> m_moves;

    std::uint64_t m_nodes = 0;
    bool m_stopped = false;
    bool m_depthCut = false;  // some line of this iteration was cut by depth, not by the end
    std::chrono::steady_clock::time_point m_deadline;
};

template <int N>
void CTreeSearcher<N>::Generate(int seat, MoveList& out) const {
    const auto& own = m_board.Pieces(seat);
    const auto mover = static_cast<std::int8_t>(seat);
    // One clone per empty cell next to the mover, from its lowest neighbouring piece.
    m_board.CloneTargets(seat).ForEach([&](int to) {
        const int gain = m_board.Gain(seat, to);
        out.Add({static_cast<std::uint16_t>(m_board.CloneSource(seat, to)), static_cast<std::uint16_t>(to),
                 mover, false, static_cast<std::int16_t>(16 * gain + 8)});
    });
    own.ForEach([&](int from) {
        m_board.ForEachJump(from, [&](int to) {
            const int gain = m_board.Gain(seat, to);
            out.Add({static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to), mover, true,
                     static_cast<std::int16_t>(16 * gain - 4)});
        });
    });
}

template <int N>
std::int32_t CTreeSearcher<N>::Final(int ply) const {
    const int own = m_board.Count(m_root);
    int best = 0;
    for (int s = 0; s < m_players; ++s)
        if (s != m_root) best = std::max(best, m_board.Count(s));
    const std::int32_t margin = own - best;
    // Wiped out is the worst end of all, whatever the ply.
    if (own == 0) return -kWin - kWin / 2 + kPlyStep * ply + margin;
    if (own > best) return kWin - kPlyStep * ply + margin;
    if (own < best) return -kWin + kPlyStep * ply + margin;
    return margin;
}

template <int N>
std::int32_t CTreeSearcher<N>::Evaluate() const {
    // Per seat: empty cells next to its pieces, and (piece, empty neighbour) pairs.
    std::array<int, 4> liberties{};
    std::array<int, 4> exposure{};
    if (m_settings.libertyWeight != 0 || m_settings.exposureWeight != 0) {
        const auto& empty = m_board.Empty();
        for (int s = 0; s < m_players; ++s) {
            const auto& own = m_board.Pieces(s);
            liberties[s] = (m_geo.Grow(own) & empty).Count();
            exposure[s] = m_geo.NeighbourPairs(own, empty);
        }
    }
    std::int32_t own = 0, sum = 0, alive = 0;
    for (int s = 0; s < m_players; ++s) {
        const std::int32_t value = 100 * m_board.Count(s) + m_settings.libertyWeight * liberties[s] -
                                   m_settings.exposureWeight * exposure[s];
        if (s == m_root)
            own = value;
        else if (m_board.Count(s) > 0)
            sum += value, ++alive;
    }
    // Two players: the opponent's total; more: the mean of those with pieces.
    return own - (alive > 0 ? sum / alive : 0);
}

template <int N>
bool CTreeSearcher<N>::OutOfBudget() {
    if (m_stopped) return true;
    // Helpers run until the main thread is done; the node limit counts the
    // main thread's own positions, so that one thread repeats exactly.
    if (m_helper) {
        if (m_shared.done.load(std::memory_order_relaxed)) m_stopped = true;
    } else if (m_settings.nodeLimit > 0 && m_nodes >= m_settings.nodeLimit) {
        m_stopped = true;
    }
    if (m_settings.stop != nullptr && m_settings.stop->load(std::memory_order_relaxed)) m_stopped = true;
    if (m_settings.timeLimitMs > 0 && (m_nodes & 127) == 0 && std::chrono::steady_clock::now() >= m_deadline)
        m_stopped = true;
    return m_stopped;
}

template <int N>
bool CTreeSearcher<N>::Answered(std::uint64_t key, int depth, int ply, std::int32_t alpha, std::int32_t beta,
                                std::uint16_t& hintFrom, std::uint16_t& hintTo, std::int32_t& value) {
    TableEntry entry, hint;
    const bool found = m_shared.table.Probe(key, depth, entry, hint);
    hintFrom = hint.from;
    hintTo = hint.to;
    // An entry answers a search of its own depth. The same position can be
    // met at another depth (moves around a pass reach it at another ply), and
    // a deeper search of it gives another value; only a tree that ended
    // everywhere gives the same at any depth from its own on. So the value
    // never depends on which thread or which line stored the entry.
    if (!found) return false;
    value = FromTable(entry.value, ply);
    const bool cut = entry.bound == Bound::Exact || (entry.bound == Bound::Lower && value >= beta) ||
                     (entry.bound == Bound::Upper && value <= alpha);
    if (!cut) return false;
    // The entry stands for a tree this iteration did not walk: unless that
    // tree ended everywhere, a deeper one may tell more.
    if (!entry.complete) m_depthCut = true;
    return true;
}

template <int N>
template <class MakeMove, class SearchBelow>
std::int32_t CTreeSearcher<N>::Expand(MoveList& moves, std::uint64_t key, int depth, int ply,
                                      std::int32_t alpha, std::int32_t beta, bool maximising,
                                      std::uint16_t hintFrom, std::uint16_t hintTo, MakeMove make,
                                      SearchBelow below) {
    for (Move& m : moves)
        if (m.from == hintFrom && m.to == hintTo) m.order = std::numeric_limits<std::int16_t>::max();
    // Whether the tree below this node ends everywhere, kept apart from the
    // rest of the iteration.
    const bool cutBefore = m_depthCut;
    m_depthCut = false;
    const std::int32_t alphaIn = alpha, betaIn = beta;
    std::int32_t best = maximising ? -kInfinity : kInfinity;
    Move bestMove = *moves.begin();
    for (std::size_t k = 0; k < moves.size; ++k) {
        BringBest(moves.begin(), moves.end(), k);
        const Move& move = moves.begin()[k];
        bitboard::Undo<N> undo;
        make(move, undo);
        std::int32_t value;
        if (k == 0) {
            value = below(alpha, beta);
        } else if (maximising) {
            // After the first move, a window of one only asks whether a move
            // does better; the few that do are searched again in full.
            value = below(alpha, alpha + 1);
            if (value > alpha && value < beta && !m_stopped) value = below(alpha, beta);
        } else {
            value = below(beta - 1, beta);
            if (value < beta && value > alpha && !m_stopped) value = below(alpha, beta);
        }
        m_board.Unmake(move.Rules(), undo);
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
    TableEntry entry;
    entry.value = ToTable(best, ply);
    entry.depth = depth;
    entry.bound = best <= alphaIn ? Bound::Upper : best >= betaIn ? Bound::Lower : Bound::Exact;
    entry.complete = !m_depthCut;
    entry.from = bestMove.from;
    entry.to = bestMove.to;
    m_shared.table.Store(key, entry);
    m_depthCut = m_depthCut || cutBefore;
    return best;
}

template <int N>
std::int32_t CTreeSearcher<N>::Search(int depth, int ply, std::int32_t alpha, std::int32_t beta,
                                      bool opponents, int passes) {
    ++m_nodes;
    if (OutOfBudget()) return 0;
    // The end of the game (the board full, one player left with pieces), or of
    // the searching player's part in it (no piece left).
    if (m_board.Empties() == 0 || Alive() <= 1 || m_board.Count(m_root) == 0) return Final(ply);
    // A position the game has already been through, with the same player to
    // move: the game would go round. The rules have no end for that, so the
    // player whose move brought it back values it below any lost end (above
    // being wiped out), the others as much above: a player ahead goes another
    // way, and so does one behind, even where its only other way is to end the
    // game lost (the last empty cells out of the other's reach, where it moves
    // alone). In the opponents' layer any opponent with pieces may be the one
    // to move. Asked before the depth, so that the horizon sees it too.
    const std::uint64_t hash = m_board.PieceHash();
    bool repeats = false;
    if (opponents) {
        for (int s = 0; s < m_players && !repeats; ++s)
            repeats = s != m_root && m_board.Count(s) > 0 && m_shared.Repeats(hash ^ m_geo.toMove[s]);
    } else {
        repeats = m_shared.Repeats(hash ^ m_geo.toMove[m_root]);
    }
    if (repeats) {
        // The last move was the other layer's, or after a pass this one's.
        const bool rootMoved = opponents != (passes > 0);
        return rootMoved ? -kRepeat + kPlyStep * ply : kRepeat - kPlyStep * ply;
    }
    if (depth <= 0) {
        m_depthCut = true;
        return Evaluate();
    }
    const std::uint64_t key = hash ^ (opponents ? m_geo.opponents : m_geo.toMove[m_root]);
    std::uint16_t hintFrom = 0, hintTo = 0;
    std::int32_t answer = 0;
    if (Answered(key, depth, ply, alpha, beta, hintFrom, hintTo, answer)) return answer;

    // Best-reply search: between two moves of the searching player, the one
    // reply of any opponent that does it most harm; the other opponents pass.
    MoveList& moves = m_moves[static_cast<std::size_t>(ply)];
    if (opponents) {
        std::size_t most = 0;
        for (int s = 0; s < m_players; ++s)
            if (s != m_root && m_board.Count(s) > 0) most += MostMoves(s);
        moves.Clear(most);
        for (int s = 0; s < m_players; ++s)
            if (s != m_root && m_board.Count(s) > 0) Generate(s, moves);
    } else {
        moves.Clear(MostMoves(m_root));
        Generate(m_root, moves);
    }
    if (moves.empty()) {
        // Nobody on this side can move: the other side moves again, and
        // nobody able to move on either side ends the game.
        if (passes >= 1) return Final(ply);
        return Search(depth, ply, alpha, beta, !opponents, passes + 1);
    }
    const bool next = !opponents;
    return Expand(
        moves, key, depth, ply, alpha, beta, !opponents, hintFrom, hintTo,
        [&](const Move& m, bitboard::Undo<N>& undo) { m_board.Place(m.Rules(), m.seat, undo); },
        [&](std::int32_t a, std::int32_t b) { return Search(depth - 1, ply + 1, a, b, next, 0); });
}

template <int N>
std::int32_t CTreeSearcher<N>::SearchTurn(int depth, int ply, std::int32_t alpha, std::int32_t beta,
                                          int moved) {
    ++m_nodes;
    if (OutOfBudget()) return 0;
    // The end of the game (the board full, one player left with pieces, or
    // nobody able to move), or of the searching player's part in it.
    if (m_board.GameOver() || m_board.Empties() == 0 || Alive() <= 1 || m_board.Count(m_root) == 0)
        return Final(ply);
    // The board hands the turn on as the game does, so the player to move is
    // one who can move.
    const int mover = m_board.Current();
    const std::uint64_t key = m_board.Key();
    // A position the game has been through, at any depth: as in Search, below
    // any lost end if the searching player's move brought it back, as much
    // above if an opponent's did.
    if (m_shared.Repeats(key)) return moved == m_root ? -kRepeat + kPlyStep * ply : kRepeat - kPlyStep * ply;
    if (depth <= 0) {
        m_depthCut = true;
        return Evaluate();
    }
    std::uint16_t hintFrom = 0, hintTo = 0;
    std::int32_t answer = 0;
    if (Answered(key, depth, ply, alpha, beta, hintFrom, hintTo, answer)) return answer;
    MoveList& moves = m_moves[static_cast<std::size_t>(ply)];
    moves.Clear(MostMoves(mover));
    Generate(mover, moves);
    const bool maximising = mover == m_root;
    return Expand(
        moves, key, depth, ply, alpha, beta, maximising, hintFrom, hintTo,
        [&](const Move& m, bitboard::Undo<N>& undo) { m_board.Make(m.Rules(), undo); },
        [&](std::int32_t a, std::int32_t b) { return SearchTurn(depth - 1, ply + 1, a, b, mover); });
}

template <int N>
bool CTreeSearcher<N>::PrepareRoot() {
    m_rootMoves.clear();
    if (m_root < 0 || m_board.Current() != m_root || m_board.Count(m_root) == 0) return false;
    // Every root move, in a random order first so that equal moves are met in
    // a different order each time, then by the ordering key.
    MoveList all;
    all.Clear(MostMoves(m_root));
    Generate(m_root, all);
    m_rootMoves.assign(all.begin(), all.end());
    // The clones come first, by destination; the shuffle starts from them by
    // source, then destination, the order a scan of the pieces meets them in
    // (the jumps are in it already), so that a seed plays the games it played
    // on the board this search used before.
    const auto clones =
        std::partition_point(m_rootMoves.begin(), m_rootMoves.end(), [](const Move& m) { return !m.jump; });
    std::sort(m_rootMoves.begin(), clones,
              [](const Move& a, const Move& b) { return a.from != b.from ? a.from < b.from : a.to < b.to; });
    std::shuffle(m_rootMoves.begin(), m_rootMoves.end(), m_rng);
    std::stable_sort(m_rootMoves.begin(), m_rootMoves.end(),
                     [](const Move& a, const Move& b) { return a.order > b.order; });
    return !m_rootMoves.empty();
}

template <int N>
typename CTreeSearcher<N>::Iteration CTreeSearcher<N>::SearchRoot(int depth) {
    Iteration it;
    m_depthCut = false;
    for (std::size_t k = 0; k < m_rootMoves.size(); ++k) {
        bitboard::Undo<N> undo;
        PlaceRoot(m_rootMoves[k], undo);
        // One below the best so far: a value equal to the best is exact, and a
        // lower one stays below it. The opponents reply.
        const std::int32_t alpha = k == 0 ? -kInfinity : it.value - 1;
        const std::int32_t value = BelowRoot(depth - 1, alpha, kInfinity);
        m_board.Unmake(m_rootMoves[k].Rules(), undo);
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

template <int N>
bool CTreeSearcher<N>::Decided(const Iteration& it) {
    // The whole tree was seen, or the end is decided: no deeper look changes
    // the value. A forced win cannot come sooner, nor a forced wipe-out later;
    // but a forced loss can still turn into a wipe-out further down, which is
    // worse at any ply, so a loss alone does not stop the deepening.
    return it.complete || it.value >= kWin / 2 || it.value <= -kWin - kWin / 4;
}

template <int N>
TreeResult CTreeSearcher<N>::Run() {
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

template <int N>
TreeDepthResult CTreeSearcher<N>::RunToDepth(int depth, int rounds) {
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
        static constexpr std::int32_t kOffsets[] = {-400, 60, -7, 1, 0, -60, 400, 7, -1};
        for (std::int32_t offset : kOffsets) {
            for (const Move& move : m_rootMoves) {
                const std::int32_t threshold = result.value + offset;
                bitboard::Undo<N> undo;
                PlaceRoot(move, undo);
                const std::int32_t value = BelowRoot(depth - 1, threshold - 1, threshold);
                m_board.Unmake(move.Rules(), undo);
                result.probes.push_back({ToScored(move, value), threshold});
            }
        }
        for (const Move& move : m_rootMoves) {
            bitboard::Undo<N> undo;
            PlaceRoot(move, undo);
            const std::int32_t value = BelowRoot(depth - 1, -kInfinity, kInfinity);
            m_board.Unmake(move.Rules(), undo);
            result.all.push_back(ToScored(move, value));
        }
    }
    result.nodes = m_nodes;
    return result;
}

template <int N>
void CTreeSearcher<N>::Help(int index) {
    // Ordered as the main thread orders its own; equal moves in an order of this helper's.
    if (!PrepareRoot() || m_rootMoves.size() < 2) return;
    // Every other helper runs one ply ahead.
    const int maxDepth = std::max(1, m_settings.maxDepth);
    for (int depth = 1 + (index + 1) % 2; depth <= maxDepth && !m_stopped; ++depth) {
        const Iteration it = SearchRoot(depth);
        if (m_stopped || it.searched == 0) break;
        const std::size_t first = it.best.front();
        std::rotate(m_rootMoves.begin(), m_rootMoves.begin() + static_cast<std::ptrdiff_t>(first),
                    m_rootMoves.begin() + static_cast<std::ptrdiff_t>(first) + 1);
        if (Decided(it)) break;
    }
}

bool Seated(const CGame& game) {
    for (int s = 0; s < std::clamp<int>(game.m_playerCount, 2, 4); ++s)
        if (game.m_current == (1u << s)) return true;
    return false;
}

template <int N>
TreeResult Searched(const CGame& game, const TreeSettings& settings, std::uint32_t seed,
                    const std::vector<std::uint64_t>* history) {
    const auto geometry = std::make_unique<bitboard::CBitGeometry<N>>(game.m_width, game.m_height);
    const auto shared = std::make_unique<Shared>(settings, history, PositionKey(game), Seated(game));
    const auto main = std::make_unique<CTreeSearcher<N>>(*geometry, game, settings, seed, *shared, false);
    // Lazy SMP: helpers search the same tree at once, half of them one ply
    // ahead, each in its own move order; what they store in the shared table
    // lets the main thread cut sooner. Only the main thread's answer counts.
    const int helpers = std::clamp(settings.threads, 1, 64) - 1;
    std::vector<std::unique_ptr<CTreeSearcher<N>>> helping;
    std::vector<std::thread> threads;
    for (int h = 0; h < helpers; ++h)
        helping.push_back(std::make_unique<CTreeSearcher<N>>(
            *geometry, game, settings, seed + 0x9E3779B9u * static_cast<std::uint32_t>(h + 1), *shared,
            true));
    for (int h = 0; h < helpers; ++h)
        threads.emplace_back([&helping, h] { helping[static_cast<std::size_t>(h)]->Help(h); });
    TreeResult result = main->Run();
    shared->done.store(true, std::memory_order_relaxed);
    for (std::thread& t : threads) t.join();
    for (const auto& helper : helping) result.nodes += helper->Nodes();
    return result;
}

template <int N>
TreeDepthResult SearchedToDepth(const CGame& game, const TreeSettings& settings, int depth,
                                std::uint32_t seed, int rounds, const std::vector<std::uint64_t>* history) {
    const auto geometry = std::make_unique<bitboard::CBitGeometry<N>>(game.m_width, game.m_height);
    const auto shared = std::make_unique<Shared>(settings, history, PositionKey(game), Seated(game));
    const auto searcher = std::make_unique<CTreeSearcher<N>>(*geometry, game, settings, seed, *shared, false);
    return searcher->RunToDepth(depth, rounds);
}

}  // namespace

TreeResult SearchTree(const CGame& game, const TreeSettings& settings, std::uint32_t seed) {
    return SearchTree(game, settings, seed, nullptr);
}

TreeResult SearchTree(const CGame& game, const TreeSettings& settings, std::uint32_t seed,
                      const std::vector<std::uint64_t>* history) {
    switch (bitboard::WordsFor(game.m_width, game.m_height)) {
        case 1:
            return Searched<1>(game, settings, seed, history);
        case 2:
            return Searched<2>(game, settings, seed, history);
        case 4:
            return Searched<4>(game, settings, seed, history);
        case 8:
            return Searched<8>(game, settings, seed, history);
        default:
            return Searched<16>(game, settings, seed, history);
    }
}

TreeDepthResult SearchTreeToDepth(const CGame& game, const TreeSettings& settings, int depth,
                                  std::uint32_t seed, int rounds, const std::vector<std::uint64_t>* history) {
    TreeSettings fixed = settings;
    fixed.nodeLimit = 0;
    fixed.timeLimitMs = 0;
    fixed.maxDepth = std::max(1, depth);
    fixed.threads = 1;
    const int d = fixed.maxDepth;
    switch (bitboard::WordsFor(game.m_width, game.m_height)) {
        case 1:
            return SearchedToDepth<1>(game, fixed, d, seed, rounds, history);
        case 2:
            return SearchedToDepth<2>(game, fixed, d, seed, rounds, history);
        case 4:
            return SearchedToDepth<4>(game, fixed, d, seed, rounds, history);
        case 8:
            return SearchedToDepth<8>(game, fixed, d, seed, rounds, history);
        default:
            return SearchedToDepth<16>(game, fixed, d, seed, rounds, history);
    }
}

std::uint64_t PositionKey(const CGame& game) {
    // The numbers of the bit-set board, so that a key equals the one its
    // search reaches for the same position.
    const bitboard::ZobristKeys& keys = bitboard::Keys();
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
            if (code >= 1 && code <= 8)
                hash ^=
                    keys.piece[static_cast<std::size_t>(keyIndexOf(code))]
                              [static_cast<std::size_t>((x + 1) * bitboard::ZobristKeys::kStride + y + 1)];
        }
    }
    const int seat = keyIndexOf(game.m_current);
    return seat < 4 ? hash ^ keys.toMove[static_cast<std::size_t>(seat)] : hash;
}
