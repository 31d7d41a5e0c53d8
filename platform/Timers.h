#pragma once
// Window timers: one queue for every window, driven by a real clock or, in
// manual mode, by AdvanceClock (platform/Prompts.h).

#include <cstdint>

#include "platform/WinTypes.h"

class CWnd;

namespace timers {

// Starts or replaces the timer (pWnd, id), due every intervalMs from now.
void Set(CWnd* pWnd, UINT id, UINT intervalMs);
bool Kill(CWnd* pWnd, UINT id);
void KillAll(CWnd* pWnd);

}  // namespace timers
