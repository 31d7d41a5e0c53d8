// MakeComputerMove, the skill profiles and the New Game seat choices.

#include <gtest/gtest.h>

#include <random>

#include "ai/AISearch.h"
#include "ai/SearchClock.h"
#include "ai/SkillProfiles.h"
#include "ai/TreeSearch.h"
#include "tests/ai/Positions.h"
#include "tests/ai/SearchCompare.h"

namespace {

// The one time value behind the fixture: FixedClock returns it to the program, and
// AfterProfileMove uses it as its seed, so expected and actual moves are drawn from the same
// number. SetUp writes it before each fixture test, so a test may change it freely.
std::time_t g_now = 0;
std::time_t FixedClock() { return g_now; }

// Holds the search clock still for the length of a test.
class ComputerTurn : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1766361600;
        // SetSearchClock hands back the clock it replaces. TearDown must reinstall that one, or
        // the frozen time would leak into tests that run later in the same process.
        m_previous = SetSearchClock(&FixedClock);
    }
    void TearDown() override { SetSearchClock(m_previous); }

    SearchClockFn m_previous = nullptr;
};

// Takes the game by value, so the caller's position keeps its own seat settings and can serve
// several levels in turn.
CGame WithComputer(CGame game, std::uint8_t flag, std::uint8_t level) {
    game.SetPlayer(flag, PK_COMPUTER, level);
    return game;
}

// The game after the move that `profile` chooses with the clock's seed.
CGame AfterProfileMove(const CGame& game, const SkillProfile& profile) {
    CAISearch search;
    ApplyProfile(search, profile);
    // Assigns only the CGame part of the search, so the weights, depth and beam that ApplyProfile
    // has just set survive.
    static_cast<CGame&>(search) = game;
    search.m_ownPlayer = game.m_current;
    const ScoredMove m = search.ChooseMove(static_cast<unsigned>(g_now));
    CGame after = game;
    after.MakeMove(m.fromX, m.fromY, m.toX, m.toY);
    return after;
}

// A position in which the greedy and the lookahead profiles choose differently.
CGame WhereProfilesDiffer() {
    // The generator is local and starts from a fixed number, so while g_now stands still every
    // call returns the same position. The loop has no upper bound: it ends only when the two
    // profiles disagree.
    std::mt19937 rng(17);
    for (;;) {
        const CGame game = RandomPosition(rng, {6, 12, 10, 60});
        if (!SamePosition(AfterProfileMove(game, PROFILE_GREEDY), AfterProfileMove(game, PROFILE_LOOKAHEAD)))
            return game;
    }
}

}  // namespace

// Starting where the two profiles choose differently is what gives this test its force: on a
// position where they agree, a level mapped to the wrong profile would still pass.
TEST_F(ComputerTurn, PlaysTheProfileOfTheLevelOnTheLiveGame) {
    const CGame game = WhereProfilesDiffer();
    struct Case {
        std::uint8_t level;
        const SkillProfile& profile;
    };
    // Level 1 is greedy; the dialog's 2 and bytes it never writes play the lookahead.
    const Case cases[] = {{1, PROFILE_GREEDY},
                          {2, PROFILE_LOOKAHEAD},
                          {3, PROFILE_LOOKAHEAD},
                          {16, PROFILE_LOOKAHEAD},
                          {255, PROFILE_LOOKAHEAD}};
    for (const Case& c : cases) {
        CGame live = WithComputer(game, game.m_current, c.level);
        ASSERT_TRUE(live.MakeComputerMove()) << int(c.level);
        // The expected game gets the same seat kind and level as the live one, so the two can
        // differ only through the move played.
        EXPECT_TRUE(
            SamePosition(live, AfterProfileMove(WithComputer(game, game.m_current, c.level), c.profile)))
            << int(c.level);
    }
}

TEST_F(ComputerTurn, LevelsFourAndEightPlayTheTreeSearchWithTheirOwnBudget) {
    const CGame game = WhereProfilesDiffer();
    struct Case {
        std::uint8_t level;
        const TreeSettings& settings;
    };
    const Case cases[] = {{4, TREE_GOOD}, {8, TREE_AWESOME}};
    for (const Case& c : cases) {
        const CGame live = WithComputer(game, game.m_current, c.level);
        SearchOptions options;
        options.seeded = true;
        options.seed = 41;
        options.wallClock = false;
        TreeSettings settings = c.settings;
        // Matches wallClock = false above: both searches then stop on nodes rather than elapsed
        // time, and can be compared move for move.
        settings.timeLimitMs = 0;
        const TreeResult tree = SearchTree(live, settings, 41);
        EXPECT_EQ(ChooseComputerMove(live, options), tree.move) << int(c.level);
        EXPECT_LE(tree.nodes, c.settings.nodeLimit) << int(c.level);
        // Played on the live game: the search clock's reading is the seed, and
        // with a test's clock in the node limit alone stops the search, so the
        // move repeats whatever the machine's speed.
        CGame played = live;
        ASSERT_TRUE(played.MakeComputerMove());
        // MakeComputerMove takes no options, so the expected search is repeated here with the
        // frozen clock's value as its seed instead of 41.
        const ScoredMove expected = SearchTree(live, settings, unsigned(g_now)).move;
        CGame after = live;
        after.MakeMove(expected.fromX, expected.fromY, expected.toX, expected.toY);
        EXPECT_TRUE(SamePosition(played, after)) << int(c.level);
    }
    EXPECT_LT(TREE_GOOD.nodeLimit, TREE_AWESOME.nodeLimit);
    EXPECT_LT(TREE_GOOD.timeLimitMs, TREE_AWESOME.timeLimitMs);
}

TEST_F(ComputerTurn, ThinkTimeAloneKeepsTheNodeLimitWithoutTheWallClock) {
    // A test's clock drops the wall-clock cap: the node limit still stops the
    // search (else nothing would), and the move repeats.
    const CGame live = WithComputer(WhereProfilesDiffer(), WhereProfilesDiffer().m_current, 8);
    SearchOptions options;
    options.seeded = true;
    options.seed = 5;
    std::uint64_t nodes = 0;
    // Each run reports into its own counter, so the amount of work can be compared as well as the
    // move. Both counters must outlive the calls that write through these pointers.
    options.nodesVisited = &nodes;
    const ScoredMove plain = ChooseComputerMove(live, options);
    options.thinkTimeAlone = true;
    std::uint64_t aloneNodes = 0;
    options.nodesVisited = &aloneNodes;
    EXPECT_EQ(ChooseComputerMove(live, options), plain);
    EXPECT_EQ(aloneNodes, nodes);
    // Without this, two counters that were never written would both be 0 and pass the equality
    // check.
    EXPECT_GT(nodes, 0u);
    EXPECT_LE(nodes, TREE_AWESOME.nodeLimit);
}

// For level 8 the expected count is cores - 1, held between 1 and 8: 0 and 1 cores still give 1
// thread, 4 give 3, 9 give 8 and 64 stay at 8. The other levels listed get one thread even with 15
// cores.
TEST(SkillProfiles, AwesomeTakesEveryCoreButOneUpToEight) {
    struct Case {
        unsigned cores;
        std::uint8_t level;
        int threads;
    };
    const Case cases[] = {{0, 8, 1},  {1, 8, 1},  {2, 8, 1},  {3, 8, 2},  {4, 8, 3},  {8, 8, 7},   {9, 8, 8},
                          {15, 8, 8}, {64, 8, 8}, {15, 4, 1}, {15, 2, 1}, {15, 1, 1}, {15, 255, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(SearchThreadsForLevel(c.level, c.cores), c.threads)
            << c.cores << " cores, level " << int(c.level);
}

TEST_F(ComputerTurn, LevelOneAlwaysPlaysTheSameMove) {
    const CGame game =
        WithComputer(GameFromPicture({"1......", ".......", "..22...", ".......", "......2"}, 2), CELL_P1, 1);
    CGame first = game;
    ASSERT_TRUE(first.MakeComputerMove());
    // The loop steps the clock itself, so each round searches with another seed. The greedy beam
    // of 1 leaves a single candidate, which gives the seed nothing to choose between.
    for (g_now = 0; g_now < 30; ++g_now) {
        CGame again = game;
        ASSERT_TRUE(again.MakeComputerMove());
        EXPECT_TRUE(SamePosition(again, first));
    }
    EXPECT_EQ(first.m_current, CELL_P2);  // the move handed the turn on
}

TEST_F(ComputerTurn, DoesNothingForAHumanOrWithoutALegalMove) {
    struct Case {
        const char* name;
        CGame game;
    };
    // All eight cells around (1, 1) that lie on the board within two steps are blocked or hold
    // player 2, and the empty cells start three steps away. Level 4 sends this case through the
    // tree search.
    CGame stuck = WithComputer(GameFromPicture({"1#2.", "##2.", "22#.", "...."}, 2), CELL_P1, 4);
    const Case cases[] = {
        {"human to move", GameFromPicture({"1...", "....", "....", "...2"}, 2)},
        {"computer walled in (a board changed by hand)", stuck},
    };
    for (const Case& c : cases) {
        CGame live = c.game;
        EXPECT_FALSE(live.MakeComputerMove()) << c.name;
        EXPECT_TRUE(SamePosition(live, c.game)) << c.name;
    }
}

// The addresses are compared, not the contents, so each level must yield the shared settings
// object itself. Levels 4 and 8 also have a lookahead profile, although ChooseComputerMove plays
// the tree search for them.
TEST(SkillProfiles, LevelSelectsTheProfile) {
    EXPECT_EQ(TreeSettingsForLevel(4), &TREE_GOOD);
    EXPECT_EQ(TreeSettingsForLevel(8), &TREE_AWESOME);
    for (int level : {0, 1, 2, 3, 5, 16, 255}) EXPECT_EQ(TreeSettingsForLevel(std::uint8_t(level)), nullptr);
    EXPECT_EQ(&ProfileForLevel(1), &PROFILE_GREEDY);
    for (int level : {0, 2, 3, 4, 8, 16, 255})
        EXPECT_EQ(&ProfileForLevel(std::uint8_t(level)), &PROFILE_LOOKAHEAD);
    CAISearch search;
    ApplyProfile(search, PROFILE_LOOKAHEAD);
    EXPECT_EQ(search.m_gainWeight, 100);
    EXPECT_EQ(search.m_replyWeight, 100);
    EXPECT_EQ(search.m_jumpWeight, -200);
    EXPECT_EQ(search.m_depth, 1);
    EXPECT_EQ(search.m_beamWidth, 5);
    // Applied over the lookahead values on purpose: a field that ApplyProfile failed to write
    // would still hold its old number, such as the jump weight of -200.
    ApplyProfile(search, PROFILE_GREEDY);
    EXPECT_EQ(search.m_gainWeight, 100);
    EXPECT_EQ(search.m_replyWeight, 0);
    EXPECT_EQ(search.m_jumpWeight, 0);
    EXPECT_EQ(search.m_depth, 0);
    EXPECT_EQ(search.m_beamWidth, 1);
}

TEST(SkillProfiles, ASearchWithoutAProfileFindsNoMove) {
    // A new search has no beam and no depth: on a position with moves it lists
    // nothing, plays nothing and chooses nothing, without failing.
    CAISearch search;
    static_cast<CGame&>(search) = GameFromPicture({"1...", "....", "....", "...2"}, 2);
    search.m_ownPlayer = CELL_P1;
    EXPECT_TRUE(search.ListCandidates().empty());
    EXPECT_TRUE(SamePosition(search.Lookahead(), search));
    EXPECT_TRUE(search.ChooseMove(1u).IsNone());
    // Copies just the position out of the search; the level set next is what supplies a beam.
    CGame game = search;
    game.SetPlayer(CELL_P1, PK_COMPUTER, 1);
    EXPECT_TRUE(game.MakeComputerMove()) << "a level gives the player a profile";
}

// Index 0 is a human, and 1 to 4 stand for levels 1, 2, 4 and 8, doubling at each step. Any other
// index returns false yet still writes a human of level 0.
TEST(SeatChoice, DecodesTheDialogIndex) {
    struct Case {
        int index;
        std::uint8_t kind, level;
        bool result;
    };
    const Case cases[] = {
        {0, PK_HUMAN, 0, true},    {1, PK_COMPUTER, 1, true},   {2, PK_COMPUTER, 2, true},
        {3, PK_COMPUTER, 4, true}, {4, PK_COMPUTER, 8, true},   {-1, PK_HUMAN, 0, false},
        {5, PK_HUMAN, 0, false},   {-1000, PK_HUMAN, 0, false}, {1 << 20, PK_HUMAN, 0, false},
    };
    for (const Case& c : cases) {
        // No case expects 77, so an output left unwritten fails the checks below.
        std::uint8_t kind = 77, level = 77;  // written in every case
        EXPECT_EQ(DecodeSeatChoice(c.index, kind, level), c.result) << c.index;
        EXPECT_EQ(kind, c.kind) << c.index;
        EXPECT_EQ(level, c.level) << c.index;
    }
    // "AI: Good" stored through SetPlayer is a computer player of level 4.
    CGame game;
    std::uint8_t kind = 0, level = 0;
    DecodeSeatChoice(3, kind, level);
    game.SetPlayer(CELL_P2, kind, level);
    EXPECT_EQ(game.GetPlayerKind(CELL_P2), PK_COMPUTER);
    EXPECT_EQ(game.GetPlayerLevel(CELL_P2), 4);
}
