#pragma once
// Window timers: one queue for every window, on the clock of the installed
// toolkit (platform/window/Toolkit.h), which also wakes them when one is due.
// The queue knows windows only as the keys of their timers: a tick goes to
// its window through the delivery its timer was set with (CWnd::SetTimer's
// sends WM_TIMER), and the clock is the TimerClock side of the toolkit that
// InstallToolkit hands it.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/draw/WinTypes.h"

class CWnd;

// The clock the timers run on and their one wake-up: the part of the
// installed toolkit that the queue asks.
class TimerClock {
public:
    virtual ~TimerClock() = default;
    // Milliseconds of the clock that window timers run on.
    virtual std::uint64_t NowMs() = 0;
    // Calls DeliverDueTimers() once, delayMs from now. A new call replaces
    // the old one; a negative delay cancels it.
    virtual void WakeAfter(std::int64_t delayMs) = 0;
};

namespace timers {

// Hands a tick of the timer (pWnd, id) to its window.
using Delivery = void (*)(CWnd* pWnd, UINT id);

// The clock the queue runs on from now (nullptr: none): the old one's
// wake-up is cancelled and the new one woken for the earliest timer.
void UseClock(TimerClock* clock);

// Starts or replaces the timer (pWnd, id), due every intervalMs from now;
// its ticks go to deliver.
void Set(CWnd* pWnd, UINT id, UINT intervalMs, Delivery deliver);
bool Kill(CWnd* pWnd, UINT id);
void KillAll(CWnd* pWnd);

// When the earliest pending timer is due, on the toolkit's clock; none when
// no timer is pending.
std::optional<std::uint64_t> NextDue();
// Delivers the earliest pending timer if it is due by `limit`; false when none is.
bool DeliverEarliest(std::uint64_t limit);

}  // namespace timers

// Delivers every window timer due now; the toolkit's wake-up calls it.
void DeliverDueTimers();
// Asks the clock to wake the timers when the earliest is due.
void RearmTimers();

// The clock window timers run on: the installed toolkit's. Asking with none
// installed is a programming error: the program stops with a message.
std::uint64_t ClockNow();
// Pending timers (all windows), and whether one is pending.
std::size_t PendingTimerCount();
bool IsTimerPending(const CWnd* pWnd, UINT id);
