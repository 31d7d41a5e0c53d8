#include "app/ComputerSearch.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include "ai/SkillProfiles.h"
#include "platform/window/Toolkit.h"

// What a worker and the window thread share about one search.
struct ComputerSearch::Ticket {
    Ticket(ComputerSearch* searchOwner, const CGame& game, const std::vector<std::uint64_t>& keys)
        : owner(searchOwner), position(game), history(keys) {}
    // The object waiting for this search's move; nullptr once it dropped the
    // search. The window thread alone reads and writes it.
    ComputerSearch* owner;
    // The search's move is not kept when it arrives (Abandon). Window thread only.
    bool abandoned = false;
    // The position searched; nobody changes it, so both threads may read it.
    const CGame position;
    const std::vector<std::uint64_t> history;  // the game's positions before it
    // Raised by the window thread, read by the search.
    std::atomic<bool> stop{false};
};

namespace {

// The worker threads not yet joined, each with its search's ticket and the
// flag it sets as its last step. Window thread only.
struct Worker {
    std::thread thread;
    std::shared_ptr<ComputerSearch::Ticket> ticket;
    std::shared_ptr<std::atomic<bool>> ended;
};

void StopAtExit() { StopComputerSearches(); }

std::vector<Worker>& Workers() {
    // Never destroyed: the process may exit from inside the loop (the
    // toolkit does when its display goes away) with a search running, and a
    // joinable thread destroyed at exit ends the program with an abort.
    // Instead the workers are stopped and joined at exit: registered after
    // the toolkit the moves go to, this runs before it is destroyed.
    static std::vector<Worker>* workers = [] {
        auto* list = new std::vector<Worker>;
        std::atexit(StopAtExit);
        return list;
    }();
    return *workers;
}

// The search put in for tests; empty for the real one. Window thread only:
// each worker gets its own copy when it starts.
ComputerSearchFunction& ReplacedSearch() {
    static ComputerSearchFunction search;
    return search;
}

// Joins the threads that have finished their work (they are at most a few
// instructions from their end).
void JoinEndedWorkers() {
    std::vector<Worker>& workers = Workers();
    for (auto it = workers.begin(); it != workers.end();) {
        if (it->ended->load()) {
            it->thread.join();
            it = workers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

ComputerSearch::ComputerSearch(std::function<void()> arrived) : m_arrived(std::move(arrived)) {}

ComputerSearch::~ComputerSearch() { Drop(); }

void ComputerSearch::Start(const CGame& game, const std::vector<std::uint64_t>& history) {
    Drop();
    JoinEndedWorkers();
    auto ticket = std::make_shared<Ticket>(this, game, history);
    m_running = ticket;
    const ComputerSearchFunction search = ReplacedSearch() ? ReplacedSearch() : WindowComputerSearch;
    // The toolkit of now takes the move back to this thread; it outlives the
    // worker (StopComputerSearches runs before it goes).
    Toolkit* toolkit = &GetToolkit();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    auto work = [ticket, search, toolkit, ended] {
        ScoredMove move;
        try {
            move = search(ticket->position, ticket->history, ticket->stop);
        } catch (const std::exception&) {
            // No memory for the search, say: no move found, and the player
            // tries again on its next turn's tick, as one without a move does.
            move = ScoredMove{};
        }
        toolkit->PostToWindowThread([ticket, move] {
            if (ticket->owner != nullptr) ticket->owner->Arrive(*ticket, move);
        });
        ended->store(true);
    };
    std::vector<Worker>& workers = Workers();
    try {
        workers.reserve(workers.size() + 1);
        workers.push_back(Worker{std::thread(work), ticket, ended});
    } catch (const std::exception&) {
        // No thread to be had: the search runs here, and its move arrives
        // the same way, from the queue.
        work();
    }
}

void ComputerSearch::Drop() {
    if (m_running != nullptr) {
        m_running->stop.store(true);
        m_running->owner = nullptr;
        m_running.reset();
    }
    m_hasMove = false;
}

void ComputerSearch::Hurry() {
    if (m_running != nullptr) m_running->stop.store(true);
}

void ComputerSearch::Abandon() {
    if (m_running == nullptr) return;
    m_running->abandoned = true;
    m_running->stop.store(true);
}

bool ComputerSearch::IsSearching(const CGame& game) const {
    return m_running != nullptr && !m_running->abandoned && m_running->position == game;
}

bool ComputerSearch::HasMoveFor(const CGame& game, ScoredMove& move) const {
    if (!m_hasMove || !(m_movePosition == game)) return false;
    move = m_move;
    return true;
}

void ComputerSearch::Arrive(const Ticket& ticket, ScoredMove move) {
    if (m_running.get() != &ticket) return;
    if (!ticket.abandoned) {
        m_movePosition = ticket.position;
        m_move = move;
        m_hasMove = true;
    }
    m_running->owner = nullptr;
    m_running.reset();
    if (m_arrived) m_arrived();
}

ComputerSearchFunction ReplaceComputerSearch(ComputerSearchFunction search) {
    ComputerSearchFunction previous = std::move(ReplacedSearch());
    ReplacedSearch() = std::move(search);
    return previous;
}

ScoredMove WindowComputerSearch(const CGame& game, const std::vector<std::uint64_t>& history,
                                const std::atomic<bool>& stop) {
    SearchOptions options;
    options.stop = &stop;
    options.history = &history;
    // The level's think time alone ends the search (the node limit is for
    // runs that repeat), on as many threads as the level takes here.
    options.thinkTimeAlone = true;
    options.threads =
        SearchThreadsForLevel(game.GetPlayerLevel(game.m_current), std::thread::hardware_concurrency());
    return ChooseComputerMove(game, options);
}

void WaitForComputerSearches() {
    for (Worker& worker : Workers()) worker.thread.join();
    Workers().clear();
}

void StopComputerSearches() {
    for (Worker& worker : Workers()) worker.ticket->stop.store(true);
    WaitForComputerSearches();
}
