#pragma once
// CBitBoard: the rules of the game on bit sets, made for search.
//
// A board of up to 32 x 32 cells is a set of bits, N 64-bit words, one bit per
// cell, column by column as CGrid stores it: cell (x, y) is bit
// (x - 1) * height + (y - 1). One set per seat (its pieces), one for the
// pieces of a code that names no seat (a raw board can hold one: they are
// converted like any other piece but counted for nobody), one for the empty
// cells and one for every piece at all; everything else (blocked cells) is in
// none of them. On these sets:
//   - the clone targets of a player are its pieces grown by one cell in every
//     direction (shifts by one bit within a column, with a mask for the first
//     and last row, and by one column), less everything but the empty cells;
//   - the jump targets of a piece are a mask per cell, the ring two cells
//     away, and the captures of a move a mask per cell, its eight neighbours;
//     a mask is kept as a window of at most four words around the cell, since
//     five columns of at most 32 cells never reach further;
//   - a move is made and taken back in place, with the piece counts and the
//     Zobrist key brought up to date by the move itself, never recounted.
// After a move the turn is handed on exactly as CGame::AdvanceTurn does: the
// game ends when no empty cell is left or no seat but the mover has a piece;
// otherwise the next seat in turn order able to move takes it, back to the
// mover if nobody else can, and the game ends when the mover cannot either.
//
// Every search of ai/ plays on it: the tree search (ai/TreeSearch.h) and the
// lookahead of levels 1 and 2 (ai/SearchEngine.h), which also walks a piece's
// moves in its own order (ForEachDestination).
//
// The tables that depend on the board's size alone (masks, Zobrist numbers)
// are a CBitGeometry, made once per search and shared read-only by every
// board of it, on any thread (the short lookahead keeps its thread's last one
// instead, WithKeptGeometryBitBoard). A board holds no pointer to memory of
// its own and allocates nothing after it is loaded.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "game/Game.h"

namespace bitboard {

constexpr int kMaxSide = 32;
constexpr int kMaxCells = kMaxSide * kMaxSide;
constexpr int kStray = 4;  // the set of pieces of no seat, after the four seats

// The fewest words, of 1, 2, 4, 8 or 16, that hold a board of that size.
constexpr int WordsFor(int width, int height) {
    const int cells = width * height;
    return cells <= 64 ? 1 : cells <= 128 ? 2 : cells <= 256 ? 4 : cells <= 512 ? 8 : 16;
}

// The Zobrist numbers: a fixed random number per cell of the largest board
// with a border two cells wide (cell (x, y) is number (x + 1) * 36 + y + 1),
// for each seat's piece and for a piece of no seat, and one per player to move.
struct ZobristKeys {
    static constexpr int kStride = kMaxSide + 4;
    std::array<std::array<std::uint64_t, kStride * kStride>, 5> piece{};
    std::array<std::uint64_t, 4> toMove{};
    std::uint64_t opponents = 0;  // for a search that lets any opponent reply
};
const ZobristKeys& Keys();

// The set bits of a word. Without the processor's own instruction in the
// build (it is not in the base instruction set), the standard library's
// answer is a call; this stays in line.
inline int PopCount(std::uint64_t x) {
#if defined(__POPCNT__)
    return std::popcount(x);
#else
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#endif
}

template <int N>
struct Bits {
    std::array<std::uint64_t, N> w{};

    bool Any() const {
        std::uint64_t a = 0;
        for (int i = 0; i < N; ++i) a |= w[i];
        return a != 0;
    }
    int Count() const {
        int c = 0;
        for (int i = 0; i < N; ++i) c += PopCount(w[i]);
        return c;
    }
    bool Test(int c) const { return (w[c >> 6] >> (c & 63)) & 1u; }
    void Set(int c) { w[c >> 6] |= std::uint64_t{1} << (c & 63); }
    void Clear(int c) { w[c >> 6] &= ~(std::uint64_t{1} << (c & 63)); }
    void Flip(int c) { w[c >> 6] ^= std::uint64_t{1} << (c & 63); }
    Bits operator&(const Bits& o) const {
        Bits r;
        for (int i = 0; i < N; ++i) r.w[i] = w[i] & o.w[i];
        return r;
    }
    Bits operator|(const Bits& o) const {
        Bits r;
        for (int i = 0; i < N; ++i) r.w[i] = w[i] | o.w[i];
        return r;
    }
    Bits AndNot(const Bits& o) const {
        Bits r;
        for (int i = 0; i < N; ++i) r.w[i] = w[i] & ~o.w[i];
        return r;
    }
    // Every bit moved up (towards higher cells) or down by s, 0 < s < 64.
    Bits Up(int s) const {
        Bits r;
        r.w[0] = w[0] << s;
        for (int i = 1; i < N; ++i) r.w[i] = (w[i] << s) | (w[i - 1] >> (64 - s));
        return r;
    }
    Bits Down(int s) const {
        Bits r;
        for (int i = 0; i + 1 < N; ++i) r.w[i] = (w[i] >> s) | (w[i + 1] << (64 - s));
        r.w[N - 1] = w[N - 1] >> s;
        return r;
    }
    // Calls f(cell) for every set bit, lowest first.
    template <class F>
    void ForEach(F&& f) const {
        for (int i = 0; i < N; ++i)
            for (std::uint64_t b = w[i]; b != 0; b &= b - 1) f(i * 64 + std::countr_zero(b));
    }
    bool operator==(const Bits&) const = default;
};

// The words of a per-cell mask: a window of K words from word `first`.
template <int N>
constexpr int kWindow = N < 4 ? N : 4;

template <int N>
struct CellMask {
    std::array<std::uint64_t, kWindow<N>> w{};
};

// Everything that depends on the board's size alone.
template <int N>
struct CBitGeometry {
    CBitGeometry(int width, int height);

    int width;
    int height;
    int cells;
    Bits<N> board;                                                  // every cell of the board
    Bits<N> notFirst;                                               // every cell but those of row 1
    Bits<N> notLast;                                                // every cell but those of the last row
    std::array<std::uint8_t, kMaxCells> first{};                    // first word of each cell's window
    std::array<CellMask<N>, kMaxCells> neighbours{};                // the eight cells around
    std::array<CellMask<N>, kMaxCells> ring{};                      // the sixteen cells two away
    std::array<std::array<std::uint64_t, kMaxCells>, 5> zobrist{};  // per seat (and no seat) and cell
    std::array<std::uint64_t, 4> toMove{};
    std::uint64_t opponents = 0;

    int Cell(int x, int y) const { return (x - 1) * height + (y - 1); }
    int X(int cell) const { return cell / height + 1; }
    int Y(int cell) const { return cell % height + 1; }
    // The set grown by one cell in every direction, diagonals included.
    Bits<N> Grow(const Bits<N>& b) const {
        const Bits<N> column = b | (b.Up(1) & notFirst) | (b.Down(1) & notLast);
        return (column | column.Up(height) | column.Down(height)) & board;
    }
    // The pairs of a cell of `a` and a neighbouring cell of `b` (b on the board).
    int NeighbourPairs(const Bits<N>& a, const Bits<N>& b) const {
        const Bits<N> up = a.Up(1) & notFirst, down = a.Down(1) & notLast;
        int pairs = (up & b).Count() + (down & b).Count();
        for (const Bits<N>* column : {&a, &up, &down})
            pairs += (column->Up(height) & b).Count() + (column->Down(height) & b).Count();
        return pairs;
    }
};

struct Move {
    std::uint16_t from = 0;
    std::uint16_t to = 0;
    bool jump = false;
};

// What a move changed, to take it back: the converted pieces of each set in
// the capture window, and the scalar state before it.
template <int N>
struct Undo {
    std::array<std::array<std::uint64_t, kWindow<N>>, 5> converted{};
    std::array<std::uint16_t, 4> counts{};
    std::uint64_t hash = 0;
    int empties = 0;
    std::uint8_t current = 0;
    std::uint8_t gameOver = 0;
    std::uint8_t skipped = 0;
    std::uint8_t mover = 0;
};

template <int N>
class CBitBoard {
public:
    using Set = Bits<N>;
    static constexpr int kWords = N;

    // The position of `game`, whose size must fit N words and the geometry.
    CBitBoard(const CBitGeometry<N>& geometry, const CGame& game);

    const CBitGeometry<N>& Geometry() const { return *m_geo; }
    int Players() const { return m_players; }
    int Current() const { return m_current; }  // seat 0..3 of the player to move
    bool GameOver() const { return m_gameOver != 0; }
    // The seats the last move's hand-over passed over (no piece, or no move).
    int Skipped() const { return m_skipped; }
    int Count(int seat) const { return m_counts[seat]; }
    int Empties() const { return m_empties; }
    const Set& Pieces(int seat) const { return m_sets[seat]; }
    const Set& Empty() const { return m_empty; }
    const Set& AllPieces() const { return m_pieces; }
    // The Zobrist key of the pieces alone (kept by the moves), and with the
    // player to move.
    std::uint64_t PieceHash() const { return m_hash; }
    std::uint64_t Key() const { return m_hash ^ m_geo->toMove[m_current]; }
    // The same key computed from the sets, for checks.
    std::uint64_t RecomputePieceHash() const;
    // The code CGame::GetCell answers for the cell.
    std::uint8_t Code(int x, int y) const;

    // --- moves ---------------------------------------------------------------------
    bool CanMove(int seat) const { return Reaches(seat); }
    Set CloneTargets(int seat) const { return m_geo->Grow(m_sets[seat]) & m_empty; }
    // The lowest cell of `seat`'s pieces next to `to`: the source of its clone.
    int CloneSource(int seat, int to) const;
    // Calls f(to) for every empty cell two cells away from `from`.
    template <class F>
    void ForEachJump(int from, F&& f) const {
        ForEachIn(m_geo->ring[from], from, m_empty, f);
    }
    // Calls f(to) for every empty cell next to `from`.
    template <class F>
    void ForEachClone(int from, F&& f) const {
        ForEachIn(m_geo->neighbours[from], from, m_empty, f);
    }
    // Calls f(to, jump) for every empty cell within two cells of `from`,
    // lowest cell first: by column, then by row, the order in which the
    // lookahead of ai/SearchEngine.h lists a piece's moves.
    template <class F>
    void ForEachDestination(int from, F&& f) const {
        const int first = m_geo->first[from];
        const CellMask<N>& near = m_geo->neighbours[from];
        const CellMask<N>& ring = m_geo->ring[from];
        for (int k = 0; k < kWindow<N>; ++k)
            for (std::uint64_t b = (near.w[k] | ring.w[k]) & m_empty.w[first + k]; b != 0; b &= b - 1) {
                const int bit = std::countr_zero(b);
                f((first + k) * 64 + bit, ((near.w[k] >> bit) & 1u) == 0);
            }
    }
    // The pieces a move of `seat` into `to` converts.
    int Gain(int seat, int to) const;
    // Plays a legal move of the player to move and hands the turn on.
    void Make(const Move& move, Undo<N>& undo) {
        Place(move, m_current, undo);
        HandOver();
    }
    // Plays a move of `seat`'s (a piece of it on the source, the destination
    // empty) and leaves the turn as it was: for a search with a turn order of
    // its own.
    void Place(const Move& move, int seat, Undo<N>& undo);
    // Takes back either.
    void Unmake(const Move& move, const Undo<N>& undo);

private:
    // Some empty cell lies within two cells of a piece of `seat`.
    bool Reaches(int seat) const {
        // Mostly a clone target exists, and one step answers.
        const Set near = m_geo->Grow(m_sets[seat]);
        return (near & m_empty).Any() || (m_geo->Grow(near) & m_empty).Any();
    }
    template <class F>
    void ForEachIn(const CellMask<N>& mask, int cell, const Set& in, F&& f) const {
        const int first = m_geo->first[cell];
        for (int k = 0; k < kWindow<N>; ++k)
            for (std::uint64_t b = mask.w[k] & in.w[first + k]; b != 0; b &= b - 1)
                f((first + k) * 64 + std::countr_zero(b));
    }
    void HandOver();

    const CBitGeometry<N>* m_geo;
    int m_players;
    std::array<Set, 5> m_sets{};  // the four seats, then the pieces of no seat
    Set m_empty{};
    Set m_pieces{};
    std::array<std::uint16_t, 4> m_counts{};
    std::uint64_t m_hash = 0;
    int m_empties = 0;
    std::uint8_t m_current = 0;
    std::uint8_t m_gameOver = 0;
    std::uint8_t m_skipped = 0;
    std::array<std::uint8_t, kMaxCells> m_code{};  // the code of every cell in no set (blocked)
};

// Calls f(std::integral_constant<int, N>) with the fewest words N, of 1, 2,
// 4, 8 or 16, that hold a board of that size. Answers what f answers.
template <class F>
auto WithWordsFor(int width, int height, F&& f) {
    switch (WordsFor(width, height)) {
        case 1:
            return f(std::integral_constant<int, 1>{});
        case 2:
            return f(std::integral_constant<int, 2>{});
        case 4:
            return f(std::integral_constant<int, 4>{});
        case 8:
            return f(std::integral_constant<int, 8>{});
        default:
            return f(std::integral_constant<int, 16>{});
    }
}

// Calls f(board) with a board of `game` of the fewest words; `geometry` keeps
// its tables alive for the call. Answers what f answers.
template <class F>
auto WithBitBoard(const CGame& game, F&& f) {
    return WithWordsFor(game.m_width, game.m_height, [&](auto words) {
        const auto geo = std::make_unique<CBitGeometry<decltype(words)::value>>(game.m_width, game.m_height);
        CBitBoard<decltype(words)::value> board(*geo, game);
        return f(board);
    });
}

// The same on the geometry this thread made last for a board of that size
// and word count, kept for the thread's next call: for searches so short
// that making the tables would take longer than the search.
template <class F>
auto WithKeptGeometryBitBoard(const CGame& game, F&& f) {
    return WithWordsFor(game.m_width, game.m_height, [&](auto words) {
        constexpr int N = decltype(words)::value;
        thread_local std::unique_ptr<CBitGeometry<N>> kept;
        if (!kept || kept->width != game.m_width || kept->height != game.m_height)
            kept = std::make_unique<CBitGeometry<N>>(game.m_width, game.m_height);
        CBitBoard<N> board(*kept, game);
        return f(board);
    });
}

// ------------------------------------------------------------------------------------
// Definitions.

template <int N>
CBitGeometry<N>::CBitGeometry(int w, int h) : width(w), height(h), cells(w * h) {
    for (int c = 0; c < cells; ++c) {
        board.Set(c);
        if (c % height != 0) notFirst.Set(c);
        if (c % height != height - 1) notLast.Set(c);
    }
    const ZobristKeys& keys = Keys();
    for (int c = 0; c < cells; ++c) {
        const int x = X(c), y = Y(c);
        // The window: the first word of the cell two columns back, moved down
        // so that the window stays inside the board's words.
        const int lowest = Cell(x > 2 ? x - 2 : 1, 1);
        int firstWord = lowest >> 6;
        if (firstWord > N - kWindow<N>) firstWord = N - kWindow<N>;
        first[c] = static_cast<std::uint8_t>(firstWord);
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                const int tx = x + dx, ty = y + dy;
                if ((dx == 0 && dy == 0) || tx < 1 || tx > width || ty < 1 || ty > height) continue;
                const int t = Cell(tx, ty);
                const bool near = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
                CellMask<N>& mask = near ? neighbours[c] : ring[c];
                mask.w[(t >> 6) - firstWord] |= std::uint64_t{1} << (t & 63);
            }
        }
        for (int s = 0; s < 5; ++s) zobrist[s][c] = keys.piece[s][(x + 1) * ZobristKeys::kStride + y + 1];
    }
    toMove = keys.toMove;
    opponents = keys.opponents;
}

template <int N>
CBitBoard<N>::CBitBoard(const CBitGeometry<N>& geometry, const CGame& game)
    : m_geo(&geometry),
      m_players(game.m_playerCount < 2   ? 2
                : game.m_playerCount > 4 ? 4
                                         : game.m_playerCount) {
    for (int x = 1; x <= m_geo->width; ++x) {
        for (int y = 1; y <= m_geo->height; ++y) {
            const int c = m_geo->Cell(x, y);
            const std::uint8_t code =
                game.GetCell(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
            m_code[c] = code;
            if (code == CELL_EMPTY) {
                m_empty.Set(c);
                ++m_empties;
                continue;
            }
            if (code < 1 || code > 8) continue;  // blocked, or any code the capture rule leaves alone
            int set = kStray;
            for (int s = 0; s < m_players; ++s)
                if (code == (1u << s)) set = s;
            m_sets[set].Set(c);
            m_pieces.Set(c);
            if (set != kStray) ++m_counts[set];
            m_hash ^= m_geo->zobrist[set][c];
        }
    }
    m_current = 0;
    for (int s = 0; s < m_players; ++s)
        if (game.m_current == (1u << s)) m_current = static_cast<std::uint8_t>(s);
    m_gameOver = game.m_gameOver != 0 ? 1 : 0;
}

template <int N>
std::uint64_t CBitBoard<N>::RecomputePieceHash() const {
    std::uint64_t hash = 0;
    for (int set = 0; set < 5; ++set) m_sets[set].ForEach([&](int c) { hash ^= m_geo->zobrist[set][c]; });
    return hash;
}

template <int N>
std::uint8_t CBitBoard<N>::Code(int x, int y) const {
    const int c = m_geo->Cell(x, y);
    if (m_empty.Test(c)) return CELL_EMPTY;
    for (int s = 0; s < m_players; ++s)
        if (m_sets[s].Test(c)) return static_cast<std::uint8_t>(1u << s);
    // A piece of no seat keeps its code until it is converted; a blocked cell forever.
    return m_code[c];
}

template <int N>
int CBitBoard<N>::CloneSource(int seat, int to) const {
    int source = -1;
    const int first = m_geo->first[to];
    const CellMask<N>& mask = m_geo->neighbours[to];
    for (int k = 0; k < kWindow<N> && source < 0; ++k) {
        const std::uint64_t b = mask.w[k] & m_sets[seat].w[first + k];
        if (b != 0) source = (first + k) * 64 + std::countr_zero(b);
    }
    return source;
}

template <int N>
int CBitBoard<N>::Gain(int seat, int to) const {
    int gain = 0;
    const int first = m_geo->first[to];
    const CellMask<N>& mask = m_geo->neighbours[to];
    for (int k = 0; k < kWindow<N>; ++k)
        gain += PopCount(mask.w[k] & m_pieces.w[first + k] & ~m_sets[seat].w[first + k]);
    return gain;
}

template <int N>
void CBitBoard<N>::Place(const Move& move, int seat, Undo<N>& undo) {
    undo.counts = m_counts;
    undo.hash = m_hash;
    undo.empties = m_empties;
    undo.current = m_current;
    undo.gameOver = m_gameOver;
    undo.skipped = m_skipped;
    undo.mover = static_cast<std::uint8_t>(seat);
    const int p = seat;
    const auto& zob = m_geo->zobrist;
    Set& own = m_sets[p];
    if (move.jump) {
        own.Flip(move.from);
        m_empty.Flip(move.from);
        m_pieces.Flip(move.from);
        m_hash ^= zob[p][move.from];
    } else {
        ++m_counts[p];
        --m_empties;
    }
    own.Set(move.to);
    m_empty.Clear(move.to);
    m_pieces.Set(move.to);
    m_hash ^= zob[p][move.to];
    // Every other piece around the destination becomes the mover's.
    const int first = m_geo->first[move.to];
    const CellMask<N>& mask = m_geo->neighbours[move.to];
    for (int k = 0; k < kWindow<N>; ++k) {
        const int word = first + k;
        const std::uint64_t taken = mask.w[k] & m_pieces.w[word] & ~own.w[word];
        for (int set = 0; set < 5; ++set) {
            const std::uint64_t mine = taken & m_sets[set].w[word];
            undo.converted[set][k] = mine;
            if (mine == 0) continue;
            m_sets[set].w[word] ^= mine;
            if (set != kStray) m_counts[set] = static_cast<std::uint16_t>(m_counts[set] - PopCount(mine));
            for (std::uint64_t b = mine; b != 0; b &= b - 1) {
                const int c = word * 64 + std::countr_zero(b);
                m_hash ^= zob[set][c] ^ zob[p][c];
            }
        }
        own.w[word] |= taken;
        m_counts[p] = static_cast<std::uint16_t>(m_counts[p] + PopCount(taken));
    }
}

template <int N>
void CBitBoard<N>::Unmake(const Move& move, const Undo<N>& undo) {
    const int p = undo.mover;
    Set& own = m_sets[p];
    const int first = m_geo->first[move.to];
    for (int k = 0; k < kWindow<N>; ++k) {
        const int word = first + k;
        for (int set = 0; set < 5; ++set) {
            const std::uint64_t mine = undo.converted[set][k];
            own.w[word] &= ~mine;
            m_sets[set].w[word] |= mine;
        }
    }
    own.Clear(move.to);
    m_empty.Set(move.to);
    m_pieces.Clear(move.to);
    if (move.jump) {
        own.Set(move.from);
        m_empty.Clear(move.from);
        m_pieces.Set(move.from);
    }
    m_counts = undo.counts;
    m_hash = undo.hash;
    m_empties = undo.empties;
    m_current = undo.current;
    m_gameOver = undo.gameOver;
    m_skipped = undo.skipped;
}

template <int N>
void CBitBoard<N>::HandOver() {
    const int mover = m_current;
    m_skipped = 0;
    bool othersLeft = false;
    for (int s = 0; s < m_players; ++s)
        if (s != mover && m_counts[s] > 0) othersLeft = true;
    if (m_empties == 0 || !othersLeft) {
        m_gameOver = 1;
        return;
    }
    int next = mover;
    for (;;) {
        next = next + 1 == m_players ? 0 : next + 1;
        if (next == mover || (m_counts[next] > 0 && Reaches(next))) break;
        ++m_skipped;
    }
    if (next != mover) {
        m_current = static_cast<std::uint8_t>(next);
        m_gameOver = 0;
        return;
    }
    m_gameOver = Reaches(mover) ? 0 : 1;
}

}  // namespace bitboard
