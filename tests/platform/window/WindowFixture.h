#pragma once
// The window layer on the scripted toolkit, with windows in memory and a
// small resource table of the tests' own.

#include <gtest/gtest.h>

#include "platform/window/Wnd.h"
#include "tests/platform/window/ScriptedToolkit.h"

// Resource numbers of the tests' table.
inline constexpr UINT IDR_PROBE = 1;  // title string, menu and accelerators of the probe frame
inline constexpr UINT IDD_PROBE = 2;  // a dialog with one number edit and OK and Cancel
inline constexpr int IDC_PROBE_NUMBER = 10;
inline constexpr UINT ID_PROBE_FRAME = 100;    // handled by the frame
inline constexpr UINT ID_PROBE_APP = 101;      // handled by the application
inline constexpr UINT ID_PROBE_BOTH = 102;     // handled by both: the frame's wins
inline constexpr UINT ID_PROBE_OFF = 103;      // a handler, but its update handler disables it
inline constexpr UINT ID_PROBE_NOBODY = 104;   // no handler anywhere
inline constexpr UINT ID_PROBE_CHECKED = 105;  // enabled by its handler, checked by its update handler

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The memory window behind a frame.
    static MemoryFrame& Memory(CWnd& wnd) { return *static_cast<MemoryFrame*>(wnd.GetBackend()); }

    ScriptedToolkit m_toolkit;
};
