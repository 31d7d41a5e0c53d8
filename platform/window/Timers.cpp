// Window timers. Each timer is (window, id, interval, due time); ticks are
// delivered one at a time, earliest first (ties in the order they were set),
// as WM_TIMER messages sent to the window. A handler may set, kill or open a
// modal loop in which more timers fire; the queue is looked at afresh after
// every delivery, so none of that can deliver a killed timer.

#include "platform/window/Timers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Timer {
    CWnd* wnd;
    UINT id;
    UINT interval;
    std::uint64_t due;
    std::uint64_t order;
    timers::Delivery deliver;
};

std::vector<Timer> g_timers;
std::uint64_t g_order = 0;
TimerClock* g_clock = nullptr;

std::uint64_t Now() {
    if (g_clock == nullptr) {
        std::fprintf(stderr, "kelpwick: the window layer was used before a toolkit was installed\n");
        std::abort();
    }
    return g_clock->NowMs();
}

std::vector<Timer>::iterator Earliest() {
    return std::min_element(g_timers.begin(), g_timers.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
}

}  // namespace

namespace timers {

void UseClock(TimerClock* clock) {
    if (clock == g_clock) return;
    if (g_clock != nullptr) g_clock->WakeAfter(-1);
    g_clock = clock;
    RearmTimers();
}

std::optional<std::uint64_t> NextDue() {
    if (g_timers.empty()) return std::nullopt;
    return Earliest()->due;
}

bool DeliverEarliest(std::uint64_t limit) {
    if (g_timers.empty()) return false;
    auto next = Earliest();
    if (next->due > limit) return false;
    // A window timer repeats until killed.
    next->due = Now() + std::max<UINT>(next->interval, 1);
    next->order = ++g_order;
    // The entry may move or go while its window handles the tick.
    const Delivery deliver = next->deliver;
    deliver(next->wnd, next->id);
    return true;
}

void Set(CWnd* pWnd, UINT id, UINT intervalMs, Delivery deliver) {
    auto it = std::find_if(g_timers.begin(), g_timers.end(),
                           [&](const Timer& t) { return t.wnd == pWnd && t.id == id; });
    const Timer timer{pWnd, id, intervalMs, Now() + intervalMs, ++g_order, deliver};
    if (it != g_timers.end())
        *it = timer;
    else
        g_timers.push_back(timer);
    RearmTimers();
}

bool Kill(CWnd* pWnd, UINT id) {
    auto it = std::find_if(g_timers.begin(), g_timers.end(),
                           [&](const Timer& t) { return t.wnd == pWnd && t.id == id; });
    if (it == g_timers.end()) return false;
    g_timers.erase(it);
    RearmTimers();
    return true;
}

void KillAll(CWnd* pWnd) {
    std::erase_if(g_timers, [&](const Timer& t) { return t.wnd == pWnd; });
    RearmTimers();
}

}  // namespace timers

void DeliverDueTimers() {
    // Only the timers due now; one that a handler restarts waits its interval.
    const std::uint64_t now = Now();
    while (timers::DeliverEarliest(now)) {
    }
    RearmTimers();
}

// Wakes the timers through the toolkit's one real timer, for the earliest due.
void RearmTimers() {
    if (g_clock == nullptr) return;
    if (g_timers.empty()) {
        g_clock->WakeAfter(-1);
        return;
    }
    const std::uint64_t now = g_clock->NowMs();
    const std::uint64_t due = Earliest()->due;
    g_clock->WakeAfter(due > now ? static_cast<std::int64_t>(due - now) : 0);
}

std::uint64_t ClockNow() { return Now(); }

std::size_t PendingTimerCount() { return g_timers.size(); }

bool IsTimerPending(const CWnd* pWnd, UINT id) {
    return std::any_of(g_timers.begin(), g_timers.end(),
                       [&](const Timer& t) { return t.wnd == pWnd && t.id == id; });
}
