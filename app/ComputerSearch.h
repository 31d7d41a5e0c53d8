#pragma once
// ComputerSearch: the computer player's search, off the window thread.
//
// Start hands a copy of the game to a worker thread of its own, which runs
// the search (ChooseComputerMove, ai/AISearch.h) and posts the move back to
// the window thread through the toolkit (Toolkit::PostToWindowThread). There
// the move is kept with the position it was found for, and the owner is told
// (the callback given to the constructor). Every search has a stop flag: a
// search no longer wanted (dropped by a new Start, by Drop, when the object
// goes, or abandoned for a position that changed) is stopped through it and
// ends within a few milliseconds; its move is thrown away when it arrives.
// Hurry raises the flag of a search whose move is still wanted: it answers
// at once with the best move it has found. Everything here but the search
// itself runs on the window thread.
//
// The worker threads are stopped and joined by StopComputerSearches when the
// program's loop has ended, and also when the process exits from inside the
// loop (the toolkit ends it when the display goes away): the search may not
// outlive the application whose queue its move goes to, and a thread still
// running at exit would end the program with an abort.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "ai/AISearch.h"
#include "game/Game.h"

class ComputerSearch {
public:
    // arrived: called on the window thread when the move of the search
    // running now has arrived (not for a dropped one), and when an abandoned
    // search has ended (with no move kept).
    explicit ComputerSearch(std::function<void()> arrived);
    ~ComputerSearch();
    ComputerSearch(const ComputerSearch&) = delete;
    ComputerSearch& operator=(const ComputerSearch&) = delete;

    // Searches a copy of `game` for the computer player to move in it,
    // knowing the positions the game has been through (`history`, their
    // PositionKey, ai/TreeSearch.h); a search running or a move kept before
    // is dropped.
    void Start(const CGame& game, const std::vector<std::uint64_t>& history);
    // Stops the search running (its move is thrown away when it arrives) and
    // drops the move kept.
    void Drop();
    // The search running answers now with the best move it has; that move
    // arrives and is kept as any other.
    void Hurry();
    // The position of the search running has changed: the search is stopped,
    // its move is not kept, and the owner is told when it has ended, so that
    // it can search the position of then.
    void Abandon();

    // A search of exactly `game` runs now (an abandoned one counts for no
    // position).
    bool IsSearching(const CGame& game) const;
    // A search runs now, of whatever position.
    bool IsSearching() const { return m_running != nullptr; }
    // A move is kept that was found for exactly `game`; `move` is that move
    // (no move, IsNone, when the player had none).
    bool HasMoveFor(const CGame& game, ScoredMove& move) const;

    // What a worker and the window thread share about one search.
    struct Ticket;

private:
    void Arrive(const Ticket& ticket, ScoredMove move);

    std::function<void()> m_arrived;
    std::shared_ptr<Ticket> m_running;  // the search running now, or none
    bool m_hasMove = false;
    CGame m_movePosition;  // the position the kept move was found for
    ScoredMove m_move;
};

// The search the worker threads run: the window's search (below) unless
// replaced. `stop` is raised when the search is no longer wanted or must
// answer now.
using ComputerSearchFunction = std::function<ScoredMove(
    const CGame&, const std::vector<std::uint64_t>& history, const std::atomic<bool>& stop)>;
// Puts in `search` for the searches started from now on (nullptr: the real
// one again) and answers the one it replaced. A test holds searches with it.
ComputerSearchFunction ReplaceComputerSearch(ComputerSearchFunction search);

// The window's search: ChooseComputerMove with the game's history and
// `stop` as its stop flag, levels 4 and 8 stopped by their think time alone
// (ai/SkillProfiles.h), "AI: Awesome" on as many threads as
// SearchThreadsForLevel gives for this machine's cores.
ScoredMove WindowComputerSearch(const CGame& game, const std::vector<std::uint64_t>& history,
                                const std::atomic<bool>& stop);

// Waits until every worker thread started so far has ended, and joins it.
// Window thread only; a search that cannot end (a test's, held) holds it.
void WaitForComputerSearches();
// Raises the stop flag of every search still running, then waits for them
// as WaitForComputerSearches does. Window thread only.
void StopComputerSearches();
