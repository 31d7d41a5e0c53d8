// The one installed toolkit that the window layer asks.

#include "platform/window/Toolkit.h"

#include <cstdio>
#include <cstdlib>

namespace {
Toolkit* g_toolkit = nullptr;
}

void InstallToolkit(Toolkit* toolkit) {
    g_toolkit = toolkit;
    // The pending timers' wake-up moves to it.
    timers::UseClock(toolkit);
}

Toolkit* InstalledToolkit() { return g_toolkit; }

Toolkit& GetToolkit() {
    if (g_toolkit == nullptr) {
        std::fprintf(stderr, "kelpwick: the window layer was used before a toolkit was installed\n");
        std::abort();
    }
    return *g_toolkit;
}
