#pragma once
// Window timers: one queue for every window, on the clock of the installed
// toolkit (platform/window/Toolkit.h), which also wakes them when one is due.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/draw/WinTypes.h"

class CWnd;

namespace timers {

// Starts or replaces the timer (pWnd, id), due every intervalMs from now.
void Set(CWnd* pWnd, UINT id, UINT intervalMs);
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
// Asks the installed toolkit to wake the timers when the earliest is due.
void RearmTimers();

// The clock window timers run on: the installed toolkit's.
std::uint64_t ClockNow();
// Pending timers (all windows), and whether one is pending.
std::size_t PendingTimerCount();
bool IsTimerPending(const CWnd* pWnd, UINT id);
