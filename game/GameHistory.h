#pragma once
// GameHistory: the changes made to one game, so that they can be taken back
// (Undo) and put back (Redo).
//
// A step holds only what a move or a board edit changed: the cells whose
// codes changed (at most ten for a move: the source of a jump, the landing
// cell and the eight around it), the player to move and the game-over flag
// before and after. The piece counts follow from the cells. Each step is a
// fixed record of 50 bytes with no allocation of its own, and the history
// keeps at most kMaxSteps of them (the oldest forgotten first), so that the
// longest game on the largest board keeps its whole history in a few
// megabytes.
//
// Undo and Redo rewrite the game from the step alone: the caller keeps the
// game as the history left it (the size and the seats never change within
// one history; a new game or a load starts a new one with Clear).

#include <cstddef>
#include <cstdint>
#include <deque>

class CGame;

enum class HistoryStepKind : std::uint8_t {
    Move,  // a clone or a jump of the player to move
    Edit,  // one cell changed in board edit mode
};

struct HistoryCell {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t before = 0;
    std::uint8_t after = 0;
};

struct HistoryStep {
    static constexpr std::size_t kMaxCells = 10;

    HistoryStepKind kind = HistoryStepKind::Move;
    // A move's source and landing cell; an edit's cell in both.
    std::uint8_t fromX = 0;
    std::uint8_t fromY = 0;
    std::uint8_t toX = 0;
    std::uint8_t toY = 0;
    std::uint8_t currentBefore = 0;
    std::uint8_t currentAfter = 0;
    std::uint8_t gameOverBefore = 0;
    std::uint8_t gameOverAfter = 0;
    std::uint8_t cellCount = 0;
    HistoryCell cells[kMaxCells];
};

class GameHistory {
public:
    // The most steps kept: a step more forgets the oldest.
    static constexpr std::size_t kMaxSteps = 65536;

    // No step: nothing to take back or put back.
    void Clear();

    // A move from (fromX, fromY) to (toX, toY) made `before` into `after`;
    // an edit of the cell (x, y) likewise. The steps that were taken back
    // are dropped; the change becomes the one Undo takes back. False, and
    // nothing recorded, when the two games differ in size or seats, or when
    // more cells changed than a step holds (no move or edit does that), or
    // when nothing changed at all.
    bool RecordMove(const CGame& before, const CGame& after, std::uint8_t fromX, std::uint8_t fromY,
                    std::uint8_t toX, std::uint8_t toY);
    bool RecordEdit(const CGame& before, const CGame& after, std::uint8_t x, std::uint8_t y);

    // The game was settled after the last step (board edit mode left: the
    // turn handed on, or the game found over) and nothing has been taken
    // back since: the step now ends with the player to move and the
    // game-over flag of `game`, so that taking it back and putting it back
    // again gives the settled game.
    void SettleLast(const CGame& game);

    bool CanUndo() const { return m_done > 0; }
    bool CanRedo() const { return m_done < m_steps.size(); }
    // The steps Undo and Redo would take back or put back, one each.
    std::size_t UndoCount() const { return m_done; }
    std::size_t RedoCount() const { return m_steps.size() - m_done; }
    // The step Undo takes back next and the one Redo puts back next, or
    // nullptr when there is none.
    const HistoryStep* NextUndo() const;
    const HistoryStep* NextRedo() const;
    // The step taken back n places before the next Undo's (0: that one), or
    // nullptr beyond the oldest.
    const HistoryStep* UndoStep(std::size_t n) const;

    // Takes back the last step done, or puts back the first one taken back,
    // on `game`, which must be the game as the history left it. False, and
    // the game unchanged, when there is none.
    bool Undo(CGame& game);
    bool Redo(CGame& game);

    // Takes a step back or puts it back on `game` without moving through
    // the history: a copy of the game can be walked back this way.
    static void ApplyBackward(const HistoryStep& step, CGame& game);
    static void ApplyForward(const HistoryStep& step, CGame& game);

private:
    bool Record(HistoryStep step, const CGame& before, const CGame& after);

    std::deque<HistoryStep> m_steps;
    // The steps [0, m_done) are done; [m_done, size) were taken back.
    std::size_t m_done = 0;
};
