// Window timers on the manual clock: repeat, replace, stop, order, and what
// a handler may do to the queue while ticks are delivered.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/Timers.h"
#include "platform/window/WinApp.h"
#include "tests/platform/window/WindowFixture.h"

namespace {

// A small window of our own whose ticks are noted with the time they came.
class TimerProbe : public CFrameWnd {
public:
    const MessageMap* GetMessageMap() const override { return MessageMapOf(); }
    static const MessageMap* MessageMapOf() {
        static constexpr MessageMapEntry entries[] = {MapTimer<&TimerProbe::OnTimer>()};
        static constexpr MessageMap map = {&CFrameWnd::MessageMapOf, entries};
        return &map;
    }
    void OnTimer(UINT id) {
        ticks.push_back({id, ClockNow()});
        if (onTick) onTick(id);
    }
    std::vector<std::pair<UINT, std::uint64_t>> ticks;
    std::function<void(UINT)> onTick;
};

using TimerTest = WindowFixture;

TEST_F(TimerTest, TimersRepeatCanBeReplacedAndStoppedAndDieWithTheirWindow) {
    TimerProbe probe;
    ASSERT_TRUE(probe.LoadFrame(IDR_PROBE, WS_OVERLAPPEDWINDOW));
    const std::uint64_t t0 = ClockNow();
    EXPECT_EQ(probe.SetTimer(2, 2000, nullptr), 2u);
    EXPECT_EQ(probe.SetTimer(0, 100, nullptr), 0u);  // id 0 is no timer
    AdvanceClock(1999);
    EXPECT_TRUE(probe.ticks.empty());
    AdvanceClock(1);
    ASSERT_EQ(probe.ticks.size(), 1u);
    EXPECT_EQ(probe.ticks[0], std::make_pair(2u, t0 + 2000));
    // Restarting the same id replaces the pending timer: due a full interval later.
    AdvanceClock(1000);
    probe.SetTimer(2, 2000, nullptr);
    AdvanceClock(1999);
    EXPECT_EQ(probe.ticks.size(), 1u);
    AdvanceClock(1);
    EXPECT_EQ(probe.ticks.size(), 2u);
    // Two timers fire in the order they come due.
    probe.SetTimer(7, 500, nullptr);
    AdvanceClock(2000);
    ASSERT_EQ(probe.ticks.size(), 7u);  // 7 at +500, +1000, +1500, 2 at +2000, 7 at +2000
    EXPECT_EQ(probe.ticks[2].first, 7u);
    EXPECT_EQ(probe.ticks[5].first, 2u);
    EXPECT_TRUE(probe.KillTimer(7));
    EXPECT_FALSE(probe.KillTimer(7));
    probe.DestroyWindow();
    EXPECT_EQ(PendingTimerCount(), 0u);
    const std::size_t seen = probe.ticks.size();
    AdvanceClock(10000);
    EXPECT_EQ(probe.ticks.size(), seen);
    EXPECT_EQ(probe.SetTimer(2, 100, nullptr), 0u);  // no timers for a window that is gone
}

TEST_F(TimerTest, AHandlerThatKillsAnotherDueTimerOrTakesTimeOverAPromptKeepsTheOrder) {
    TimerProbe probe;
    ASSERT_TRUE(probe.LoadFrame(IDR_PROBE, WS_OVERLAPPEDWINDOW));
    const std::uint64_t t0 = ClockNow();
    // Both due at +1000; the first one's handler kills the second, which
    // must then never arrive.
    probe.SetTimer(1, 1000, nullptr);
    probe.SetTimer(2, 1000, nullptr);
    probe.onTick = [&](UINT id) {
        if (id == 1) probe.KillTimer(2);
    };
    AdvanceClock(1000);
    ASSERT_EQ(probe.ticks.size(), 1u);
    EXPECT_EQ(probe.ticks[0].first, 1u);
    EXPECT_FALSE(IsTimerPending(&probe, 2));
    // A tick whose handler shows a message box that stays up 2500 ms (the
    // clock moves inside it): the ticks due meanwhile arrive inside the box,
    // at their own times, and the outer move ends where it was asked to.
    probe.KillTimer(1);
    probe.ticks.clear();
    probe.SetTimer(3, 1000, nullptr);
    bool inside = false;
    m_toolkit.whileOpen = [&] {
        inside = true;
        AdvanceClock(2500);
        inside = false;
    };
    probe.onTick = [&](UINT id) {
        if (id == 3 && !inside) AfxMessageBox("a long look");
    };
    AdvanceClock(1000);  // now t0 + 2000
    const std::vector<std::pair<UINT, std::uint64_t>> expected = {
        {3, t0 + 2000}, {3, t0 + 3000}, {3, t0 + 4000}};
    EXPECT_EQ(probe.ticks, expected);
    EXPECT_EQ(ClockNow(), t0 + 4500);
    EXPECT_EQ(m_toolkit.messages, std::vector<std::string>({"a long look"}));
}

}  // namespace
