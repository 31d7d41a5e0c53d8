// ListCandidates: enumeration order, scores and the beam.

#include <gtest/gtest.h>

#include <vector>

#include "ai/AISearch.h"
#include "ai/SkillProfiles.h"
#include "tests/ai/Positions.h"
#include "tests/ai/SearchCompare.h"

namespace {

CAISearch Search(const CGame& game, std::int32_t gain, std::int32_t jump, std::int16_t beam) {
    CAISearch search;
    static_cast<CGame&>(search) = game;
    search.m_ownPlayer = game.m_current;
    search.m_gainWeight = gain;
    search.m_jumpWeight = jump;
    search.m_beamWidth = beam;
    return search;
}

// Player 1's piece at (1, 1) has six moves; player 2 stands around them.
const std::vector<std::string> kSixMoves = {
    "1.2.",
    "..2.",
    "....",
    "...2",
};

// Player 1's piece at (3, 3) with exactly six empty destinations, which score
// 100, 300, 200, 300, 500 and 0 in enumeration order with gain weight 100.
const std::vector<std::string> kRisingScores = {
    "22#.##2", "#..##.2", "..122#.", "2#.22#.", "2#222..", ".####.2", "##...##",
};

}  // namespace

TEST(Candidates, ScoresEveryLegalMoveInEnumerationOrder) {
    // Clones gain one piece plus the conversions, jumps only the conversions and
    // pay the jump weight; a destination off the board is never listed.
    const CAISearch search = Search(GameFromPicture(kSixMoves, 2), 100, -200, 30);
    const std::vector<ScoredMove> expected = {
        {1, 1, 1, 2, 100},   // clone, converts nothing
        {1, 1, 1, 3, -200},  // jump, converts nothing
        {1, 1, 2, 1, 300},   // clone converting (3, 1) and (3, 2)
        {1, 1, 2, 2, 300},   // the same two
        {1, 1, 2, 3, -100},  // jump converting (3, 2)
        {1, 1, 3, 3, 0},     // jump converting (3, 2) and (4, 4)
    };
    EXPECT_EQ(search.ListCandidates(), expected);
}

TEST(Candidates, SourcesGoColumnByColumnAndDestinationsTheSameWay) {
    const CAISearch search = Search(GameFromPicture({"#.##", "1###", "###1", "##.#"}, 2), 100, 0, 30);
    const std::vector<ScoredMove> expected = {
        {1, 2, 2, 1, 100},  // the piece in column 1 first
        {1, 2, 3, 4, 0},    // its jump to the bottom row
        {4, 3, 2, 1, 0},    // then the piece in column 4, towards the smaller column first
        {4, 3, 3, 4, 100},
    };
    EXPECT_EQ(search.ListCandidates(), expected);
}

TEST(Candidates, NoMoveGivesAnEmptyList) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"no piece of the player to move", {"2...", "....", "....", "...2"}},
        {"pieces walled in by blocked cells and enemies", {"1#2.", "##2.", "22#.", "...."}},
    };
    for (const Case& c : cases) {
        CGame game = GameFromPicture(c.rows, 2);
        game.m_current = CELL_P1;
        EXPECT_TRUE(Search(game, 100, -200, 5).ListCandidates().empty()) << c.name;
    }
    // A player to move with no seat (a raw write): player 3's flag in a
    // two-player game whose board holds pieces of that code among player 1's.
    // No search moves for it, nor for player 1 in its place.
    CGame game = GameFromPicture(kSixMoves, 2);
    game.SetCell(4, 1, CELL_P3);
    game.m_current = CELL_P3;
    const CAISearch search = SearchFor(game, PROFILE_LOOKAHEAD, CELL_P3);
    EXPECT_TRUE(search.ListCandidates().empty());
    EXPECT_TRUE(SamePosition(search.Lookahead(), game));
    EXPECT_TRUE(search.ChooseMove(1u).IsNone());
}

TEST(Candidates, BeamKeepsOnlyRisingScoresAndOverwritesTheOldest) {
    const CGame game = GameFromPicture(kRisingScores, 2);
    const std::vector<ScoredMove> all = Search(game, 100, 0, 6).ListCandidates();
    const std::vector<ScoredMove> full = {
        {3, 3, 1, 3, 100}, {3, 3, 2, 2, 300}, {3, 3, 2, 3, 200},
        {3, 3, 3, 2, 300}, {3, 3, 3, 4, 500}, {3, 3, 4, 1, 0},
    };
    ASSERT_EQ(all, full) << "the picture no longer gives the six scores";

    struct Case {
        std::int16_t beam;
        std::vector<ScoredMove> expected;
    };
    const Case cases[] = {
        // Six candidates and room for six: all of them, whatever the scores.
        {6, full},
        // 100, 300 and 500 rise above everything before them; the second 300 does not.
        {5, {full[0], full[1], full[4]}},
        {3, {full[0], full[1], full[4]}},
        // Full beam: 500 overwrites the oldest entry, 100.
        {2, {full[4], full[1]}},
        {1, {full[4]}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search(game, 100, 0, c.beam).ListCandidates(), c.expected) << c.beam;
}

TEST(Candidates, FewerMovesThanTheBeamStayInEnumerationOrder) {
    // Five candidates for a beam of five: returned as enumerated, the low scores too.
    const std::vector<ScoredMove> all = Search(GameFromPicture(kSixMoves, 2), 100, -200, 30).ListCandidates();
    CGame game = GameFromPicture(kSixMoves, 2);
    game.EditCell(1, 2, CELL_BLOCKED);  // takes away the first candidate
    const std::vector<ScoredMove> expected(all.begin() + 1, all.end());
    EXPECT_EQ(Search(game, 100, -200, 5).ListCandidates(), expected);
}

TEST(Candidates, BeamOfOneHoldsTheFirstHighestScore) {
    // (2, 1) and (2, 2) both score 300; the first of them is the one kept.
    const std::vector<ScoredMove> expected = {{1, 1, 2, 1, 300}};
    EXPECT_EQ(Search(GameFromPicture(kSixMoves, 2), 100, -200, 1).ListCandidates(), expected);
    // With a single candidate it is that candidate.
    const CGame lone = GameFromPicture({"1##.", "###.", "#.#.", "...2"}, 2);
    const std::vector<ScoredMove> only = {{1, 1, 2, 3, -200}};
    EXPECT_EQ(Search(lone, 100, -200, 1).ListCandidates(), only);
}

TEST(Candidates, ListsTheMovesOfThePlayerToMoveNotOfTheOwnPlayer) {
    CGame game = GameFromPicture(kSixMoves, 2);
    game.m_current = CELL_P2;
    CAISearch search = Search(game, 100, -200, 30);
    search.m_ownPlayer = CELL_P1;
    for (const ScoredMove& m : search.ListCandidates()) EXPECT_EQ(game.GetCell(m.fromX, m.fromY), CELL_P2);
    EXPECT_FALSE(search.ListCandidates().empty());
}

TEST(Candidates, AnswersDependOnlyOnTheSearchObject) {
    // The same object, a copy of it, and both again after a search of another
    // position give the same answers: nothing is kept between calls.
    const CAISearch search = SearchFor(GameFromPicture(kRisingScores, 2), PROFILE_LOOKAHEAD, CELL_P1);
    const std::vector<ScoredMove> candidates = search.ListCandidates();
    const CGame after = search.Lookahead();
    const ScoredMove choice = search.ChooseMove(1u);
    ASSERT_FALSE(candidates.empty());
    ASSERT_FALSE(choice.IsNone());
    ASSERT_FALSE(SamePosition(after, search)) << "the lookahead plays a move";

    const CAISearch other = SearchFor(GameFromPicture({"1..4.", ".....", "..#..", ".....", "2...3"}, 4),
                                      PROFILE_LOOKAHEAD, CELL_P1);
    (void)other.ListCandidates();
    (void)other.Lookahead();
    (void)other.ChooseMove(7u);

    const CAISearch copy = search;
    for (const CAISearch* s : {&search, &copy}) {
        EXPECT_EQ(s->ListCandidates(), candidates);
        EXPECT_TRUE(SamePosition(s->Lookahead(), after));
        EXPECT_EQ(s->ChooseMove(1u), choice);
    }
}
