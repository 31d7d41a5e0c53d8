#include "ai/SearchEngine.h"

#include <array>
#include <memory>
#include <random>
#include <type_traits>

#include "ai/BitBoard.h"
#include "game/CellCodes.h"

namespace {

// The beam's starting threshold: every real score lies far above it.
constexpr std::int32_t kThresholdStart = -10000000;
// ChooseMove's starting best score.
constexpr std::int32_t kBestStart = -100000;
// GetPieceCount's answer for a flag that names no seated player.
constexpr std::uint16_t kNoCount = 40000;

using Counts = std::array<std::uint16_t, 4>;

// Seat index 0..3 of the flags 1, 2, 4, 8; -1 for every other code.
int SeatOfFlag(std::uint8_t flag) {
    switch (flag) {
        case CELL_P1:
            return 0;
        case CELL_P2:
            return 1;
        case CELL_P3:
            return 2;
        case CELL_P4:
            return 3;
        default:
            return -1;
    }
}

std::uint8_t FlagOfSeat(int seat) { return static_cast<std::uint8_t>(1u << seat); }

// The turn passes or reaches the own seat on the circle of flags 1, 2, 4, 8,
// going from mover m to the next player to move n.
bool PassesOwnSeat(std::uint8_t m, std::uint8_t n, std::uint8_t own) {
    return (m < n && own > m && own <= n) || (n < m && (own > m || own <= n));
}

template <int N>
class CLookahead {
public:
    CLookahead(bitboard::CBitBoard<N>& board, const LookaheadParameters& parameters, const Counts& stored)
        : m_board(board), m_geo(board.Geometry()), m_p(parameters), m_stored(stored) {}

    std::vector<ScoredMove> Candidates() {
        std::vector<Candidate> list;
        List(RootBefore(), list);
        std::vector<ScoredMove> moves;
        moves.reserve(list.size());
        for (const Candidate& c : list) moves.push_back(c.move);
        return moves;
    }

    ScoredMove Move() {
        const Outcome outcome = Look(m_p.depth, RootBefore(), 0);
        if (outcome.taken < 0) return ScoredMove{};
        return LevelAt(0).candidates[static_cast<std::size_t>(outcome.taken)].move;
    }

    ScoredMove Choice(unsigned seed) {
        // 1. A fresh random sequence for every choice, owned by this search alone.
        std::mt19937 draws(seed);
        // 2. The root candidates.
        std::vector<Candidate> list;
        List(RootBefore(), list);
        if (list.empty()) return ScoredMove{};
        // 3. Start from the first candidate.
        ScoredMove best = list.front().move;
        std::int32_t bestScore = kBestStart;
        // 4. Refine each candidate by the replies it meets, then keep the best.
        bitboard::Undo<N> undo;
        for (Candidate& c : list) {
            ScoredMove& move = c.move;
            if (m_p.depth > 0) {
                m_board.Make(c.rules, undo);
                const Counts after = CountsNow();
                const Outcome reply = Look(m_p.depth, CountOf(after, FlagOfSeat(m_board.Current())), 1);
                // Own pieces after the modelled replies minus those right after the move.
                move.score +=
                    (CountOf(reply.counts, m_p.ownPlayer) - CountOf(after, m_p.ownPlayer)) * m_p.replyWeight;
                m_board.Unmake(c.rules, undo);
            }
            if (move.score > bestScore) {
                best = move;
                bestScore = move.score;
            } else if (move.score == bestScore && (draws() & 1) != 0) {
                best = move;
            }
        }
        return best;
    }

private:
    struct Candidate {
        ScoredMove move;
        bitboard::Move rules;
    };
    // The counts of the position a Lookahead keeps, and which candidate it took.
    struct Outcome {
        Counts counts{};
        int taken = -1;
    };
    // Buffers of one lookahead level, reused across the whole search.
    struct Level {
        std::vector<Candidate> candidates;
        bitboard::Undo<N> undo;
    };

    // GetPieceCount on the board's counts: 40000 for a flag that is not a seated player's.
    std::uint16_t CountOf(const Counts& counts, std::uint8_t flag) const {
        const int seat = SeatOfFlag(flag);
        return seat < 0 || seat >= m_board.Players() ? kNoCount : counts[static_cast<std::size_t>(seat)];
    }
    Counts CountsNow() const {
        Counts counts{};
        for (int s = 0; s < m_board.Players(); ++s) counts[static_cast<std::size_t>(s)] = m_board.Count(s);
        return counts;
    }
    // The root's "before" count is the stored table's, which raw writes may have left stale.
    std::uint16_t RootBefore() const { return CountOf(m_stored, FlagOfSeat(m_board.Current())); }

    Level& LevelAt(std::size_t index) {
        while (m_levels.size() <= index) m_levels.push_back(std::make_unique<Level>());
        return *m_levels[index];
    }

    // Candidates of the player to move, scored against its count `before`.
    void List(std::uint16_t before, std::vector<Candidate>& out) {
        out.clear();
        m_beam.clear();
        const int seat = m_board.Current();
        // The score is (count after the move - before) x gain weight.
        const std::int32_t base = (static_cast<std::int32_t>(m_board.Count(seat)) - before) * m_p.gainWeight;
        const std::int32_t perPiece = m_p.gainWeight;
        const int width = m_p.beamWidth;
        const std::size_t kept = static_cast<std::size_t>(width < 0 ? 0 : width);
        std::size_t count = 0;
        std::size_t accepted = 0;
        std::int32_t threshold = kThresholdStart;
        // The gain of each destination once, however many pieces reach it.
        const auto& own = m_board.Pieces(seat);
        (m_geo.Grow(m_geo.Grow(own)) & m_board.Empty()).ForEach([&](int to) {
            m_gain[static_cast<std::size_t>(to)] = static_cast<std::uint8_t>(m_board.Gain(seat, to));
        });
        own.ForEach([&](int from) {
            m_board.ForEachDestination(from, [&](int to, bool jump) {
                const std::int32_t score =
                    base + (m_gain[static_cast<std::size_t>(to)] + (jump ? 0 : 1)) * perPiece +
                    (jump ? m_p.jumpWeight : 0);
                // The first width + 1 candidates are kept, in case there are no more
                // than width; the beam takes only a score above every earlier one.
                const bool listed = count <= kept;
                const bool rises = score > threshold;
                ++count;
                if (!listed && !(rises && width > 0)) {
                    if (rises) {
                        threshold = score;
                        ++accepted;
                    }
                    return;
                }
                const Candidate c{
                    {static_cast<std::uint8_t>(m_geo.X(from)), static_cast<std::uint8_t>(m_geo.Y(from)),
                     static_cast<std::uint8_t>(m_geo.X(to)), static_cast<std::uint8_t>(m_geo.Y(to)), score},
                    {static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to), jump}};
                if (listed) out.push_back(c);
                // A full beam overwrites its oldest entry, which is also its lowest.
                if (rises) {
                    threshold = score;
                    if (width > 0) {
                        if (m_beam.size() < kept)
                            m_beam.push_back(c);
                        else
                            m_beam[accepted % kept] = c;
                    }
                    ++accepted;
                }
            });
        });
        if (count > kept) out.assign(m_beam.begin(), m_beam.end());
    }

    // Lookahead of the board's position with `depth` turn cycles left; `before` is the mover's count.
    Outcome Look(int depth, std::uint16_t before, std::size_t level) {
        Outcome result;
        result.counts = CountsNow();
        // 1.-2. No further look: the position unchanged.
        if (depth == 0) return result;
        Level& here = LevelAt(level);
        List(before, here.candidates);
        if (here.candidates.empty()) return result;

        // 3.-4. Take the best reply; a final reply counts only when it comes first.
        const int moverSeat = m_board.Current();
        const std::uint8_t mover = FlagOfSeat(moverSeat);
        std::int32_t takenValue = 0;
        for (std::size_t k = 0; k < here.candidates.size(); ++k) {
            const Candidate& c = here.candidates[k];
            m_board.Make(c.rules, here.undo);
            const Counts after = CountsNow();
            const int nextSeat = m_board.Current();
            if (m_board.GameOver() || nextSeat == moverSeat || CountOf(after, m_p.ownPlayer) == 0) {
                if (result.taken < 0) {
                    result.taken = static_cast<int>(k);
                    result.counts = after;
                    // Nothing is modelled after a final move: its value is its score.
                    takenValue = c.move.score;
                }
                m_board.Unmake(c.rules, here.undo);
                continue;
            }
            const std::uint8_t next = FlagOfSeat(nextSeat);
            const bool passesOwn = PassesOwnSeat(mover, next, m_p.ownPlayer);
            const Outcome reply = Look(passesOwn ? depth - 1 : depth, CountOf(after, next), level + 1);
            m_board.Unmake(c.rules, here.undo);
            // The pieces the modelled replies take from the mover count against the move.
            const std::int32_t value =
                c.move.score + (CountOf(reply.counts, mover) - CountOf(after, mover)) * m_p.replyWeight;
            if (result.taken < 0 || value > takenValue) {
                result.taken = static_cast<int>(k);
                result.counts = after;
                takenValue = value;
            }
        }
        return result;
    }

    bitboard::CBitBoard<N>& m_board;
    const bitboard::CBitGeometry<N>& m_geo;
    const LookaheadParameters m_p;
    const Counts m_stored;  // the game's piece-count table
    std::vector<Candidate> m_beam;
    std::array<std::uint8_t, bitboard::kMaxCells> m_gain{};  // the piece gain of each destination
    std::vector<std::unique_ptr<Level>> m_levels;
};

// Runs f(lookahead) on a board of `position`; `none` when the board cannot
// serve the position (a player to move without a seat).
template <class R, class F>
R OnBoard(const CGame& position, const LookaheadParameters& parameters, R none, F&& f) {
    if (position.m_playerCount < 2 || position.m_playerCount > 4 || !position.IsSeated(position.m_current))
        return none;
    Counts stored{};
    for (int s = 0; s < 4; ++s) stored[static_cast<std::size_t>(s)] = position.GetPieceCount(FlagOfSeat(s));
    return bitboard::WithKeptGeometryBitBoard(position, [&](auto& board) {
        CLookahead<std::remove_reference_t<decltype(board)>::kWords> search(board, parameters, stored);
        return f(search);
    });
}

}  // namespace

std::vector<ScoredMove> LookaheadCandidates(const CGame& position, const LookaheadParameters& parameters) {
    return OnBoard(position, parameters, std::vector<ScoredMove>{},
                   [](auto& search) { return search.Candidates(); });
}

ScoredMove LookaheadMove(const CGame& position, const LookaheadParameters& parameters) {
    return OnBoard(position, parameters, ScoredMove{}, [](auto& search) { return search.Move(); });
}

ScoredMove LookaheadChoice(const CGame& position, const LookaheadParameters& parameters, unsigned seed) {
    return OnBoard(position, parameters, ScoredMove{}, [seed](auto& search) { return search.Choice(seed); });
}
