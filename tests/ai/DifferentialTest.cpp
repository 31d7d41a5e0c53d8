// The fast search against the literal one, on positions reached by random play.

#include <gtest/gtest.h>

#include <random>

#include "ai/AISearch.h"
#include "ai/SearchClock.h"
#include "ai/SkillProfiles.h"
#include "tests/ai/LiteralSearch.h"
#include "tests/ai/Positions.h"
#include "tests/ai/SearchCompare.h"

namespace {

struct Profile {
    const char* name;
    SkillProfile profile;
};
const Profile kProfiles[] = {{"greedy", PROFILE_GREEDY}, {"lookahead", PROFILE_LOOKAHEAD}};

// All three searches agree on `search`; the seed feeds both ChooseMoves.
void ExpectSameSearch(const CAISearch& search, unsigned seed) {
    const CLiteralSearch literal(search);
    ASSERT_EQ(search.ListCandidates(), literal.ListCandidates());
    EXPECT_TRUE(SamePosition(search.Lookahead(), literal.Lookahead()));
    EXPECT_EQ(search.ChooseMove(seed), literal.ChooseMove(seed));
}

// A seated player's flag other than the one to move, for searches made for another side.
std::uint8_t OtherSeat(const CGame& game, std::mt19937& rng) {
    const auto n = std::uniform_int_distribution<int>(1, game.m_playerCount)(rng);
    return NumberToFlag(static_cast<std::uint16_t>(n));
}

// Compares the searches on positions first to last - 1 of the random
// positions of the given shape. Each position has a random generator of its
// own, seeded from the run's seed and its number, so that a run split into
// slices compares exactly the positions of the whole run without making the
// positions before its slice.
void CompareOnRandomPositions(const char* shape, const RandomPositionRecipe& recipe, int first, int last,
                              unsigned seed) {
    for (int i = first; i < last; ++i) {
        std::seed_seq seeds{seed, static_cast<unsigned>(i)};
        std::mt19937 rng(seeds);
        const CGame game = RandomPosition(rng, recipe);
        const Profile& p = kProfiles[i % 2];
        // Mostly the player to move's own search; sometimes one made for another
        // seat, as inside the lookahead.
        const bool otherSide = i % 5 == 4;
        const std::uint8_t own = otherSide ? OtherSeat(game, rng) : game.m_current;
        const unsigned choiceSeed = static_cast<unsigned>(rng());
        SCOPED_TRACE(::testing::Message()
                     << shape << " position " << i << ", " << p.name << ", " << int(game.m_width) << "x"
                     << int(game.m_height) << ", " << game.m_playerCount << " players, own " << int(own));
        ExpectSameSearch(SearchFor(game, p.profile, own), choiceSeed);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace

// Boards from 4 x 4 to 32 x 32, 2 to 4 players, up to 20% blocked cells, both
// profiles; most positions on small and middle boards, where the literal search
// is quick, and a few on the largest.
// The middle and large runs are cut into slices of consecutive positions,
// each a test of its own, so that the test runner can run them side by side:
// in a sanitizer build the literal search takes seconds per large board, so
// each large position is a slice of its own.
TEST(Differential, SmallBoards) { CompareOnRandomPositions("small", {4, 8, 20, 80}, 0, 300, 20261222); }

constexpr int MIDDLE_POSITIONS = 120;
constexpr int MIDDLE_SLICE = 20;
constexpr int LARGE_POSITIONS = 30;
constexpr int LARGE_SLICE = 1;

class DifferentialMiddleBoards : public testing::TestWithParam<int> {};
TEST_P(DifferentialMiddleBoards, Slice) {
    CompareOnRandomPositions("middle", {8, 18, 15, 250}, GetParam(), GetParam() + MIDDLE_SLICE, 20261223);
}
INSTANTIATE_TEST_SUITE_P(Differential, DifferentialMiddleBoards,
                         testing::Range(0, MIDDLE_POSITIONS, MIDDLE_SLICE));

class DifferentialLargeBoards : public testing::TestWithParam<int> {};
TEST_P(DifferentialLargeBoards, Slice) {
    CompareOnRandomPositions("large", {24, 32, 10, 700}, GetParam(), GetParam() + LARGE_SLICE, 20261224);
}
INSTANTIATE_TEST_SUITE_P(Differential, DifferentialLargeBoards,
                         testing::Range(0, LARGE_POSITIONS, LARGE_SLICE));

TEST(Differential, WholeGamesPlayTheSameMoves) {
    // Computer against computer from the opening, both searches side by side,
    // with the seed the clock gives.
    std::mt19937 rng(7);
    for (int g = 0; g < 24; ++g) {
        RandomPositionRecipe recipe{5, 10, 10, 0};
        CGame fast = RandomPosition(rng, recipe);
        for (std::uint16_t n = 1; n <= fast.m_playerCount; ++n)
            fast.SetPlayer(NumberToFlag(n), PK_COMPUTER, (n + g) % 3 == 0 ? 1 : 2);
        CGame literal = fast;
        static std::time_t s_now;
        const SearchClockFn previous = SetSearchClock([] { return s_now; });
        for (int move = 0; move < 400 && fast.m_gameOver == 0; ++move) {
            s_now = static_cast<std::time_t>(1700000000 + move * 2);
            const bool a = fast.MakeComputerMove();
            const bool b = LiteralComputerMove(literal, static_cast<unsigned>(s_now));
            ASSERT_EQ(a, b) << "game " << g << " move " << move;
            ASSERT_TRUE(SamePosition(fast, literal)) << "game " << g << " move " << move;
            if (!a) break;
        }
        SetSearchClock(previous);
    }
}

TEST(Differential, StalePieceCountTableIsReadTheSameWay) {
    // A piece-count table that does not match the board (only raw writes make
    // one): both searches take the table's counts as the "before" counts.
    std::mt19937 rng(99);
    for (int i = 0; i < 40; ++i) {
        CGame game = RandomPosition(rng, {5, 12, 10, 60});
        for (auto& count : game.m_pieceCounts) count = static_cast<std::uint16_t>(count + (rng() % 7) - 3);
        for (const Profile& p : kProfiles) {
            SCOPED_TRACE(::testing::Message() << "position " << i << ", " << p.name);
            ExpectSameSearch(SearchFor(game, p.profile, game.m_current), static_cast<unsigned>(i));
        }
    }
}

TEST(Differential, PiecesOfNoSeatAndAnOwnFlagOfNoSeatAreReadTheSameWay) {
    // Raw cells of codes no rule places (a seat beyond the player count, codes
    // between the flags, a code above the blocked one) are converted like any
    // piece and counted for nobody; a search made for a flag of no seat counts
    // 40000 for it, as GetPieceCount does.
    std::mt19937 rng(2027);
    const std::uint8_t raw[] = {3, 5, 6, CELL_P3, CELL_P4, 32};
    const std::uint8_t owners[] = {0, CELL_P3, CELL_P4, CELL_BLOCKED};
    for (int i = 0; i < 120; ++i) {
        CGame game = RandomPosition(rng, {4, 14, 10, 40});
        for (int k = static_cast<int>(rng() % 8) + 1; k > 0; --k) {
            const auto x = static_cast<std::uint8_t>(1 + rng() % game.m_width);
            const auto y = static_cast<std::uint8_t>(1 + rng() % game.m_height);
            if (game.GetCell(x, y) == CELL_EMPTY) game.SetCell(x, y, raw[rng() % 6]);
        }
        game.RecountPieces();
        const std::uint8_t own = i % 3 == 0 ? owners[rng() % 4] : OtherSeat(game, rng);
        for (const Profile& p : kProfiles) {
            SCOPED_TRACE(::testing::Message() << "position " << i << ", " << p.name << ", own " << int(own));
            ExpectSameSearch(SearchFor(game, p.profile, own), static_cast<unsigned>(i));
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}
