#pragma once
// The program's entry on Qt, and the toolkit application for the tools and
// tests that start the game's window themselves.

// The program's entry: makes the Qt application, installs the Qt toolkit,
// runs InitInstance of the one CWinApp and its message loop. Answers the exit
// status for main(). A missing display is reported in one line, status 1.
int AfxWinMain(int argc, char** argv);

// Keeps the D-Bus library under the toolkit from starting a session bus of
// its own: call it before the Qt application is made. Where the environment
// names no session bus and the user's bus socket ($XDG_RUNTIME_DIR/bus) is
// not there, the library would "autolaunch" one (dbus-launch and a
// dbus-daemon that outlive the program and write under ~/.dbus); instead the
// toolkit finds no session bus, as there is then no screen reader to talk to.
void KeepSessionBusFromStarting();

// Sets up the toolkit application that exists now (names, settings paths);
// AfxWinMain calls it, and tests that make their own application do too.
void InitToolkitApplication();

// For a tool that starts the game's window itself (the start-up benchmark):
// the toolkit's application for this process, with the Qt toolkit installed,
// as AfxWinMain makes it.
class ToolkitApplication {
public:
    explicit ToolkitApplication(char* argv0);
    ~ToolkitApplication();
    ToolkitApplication(const ToolkitApplication&) = delete;
    ToolkitApplication& operator=(const ToolkitApplication&) = delete;
    // Handles the events waiting now (flushes painted windows to the screen).
    void ProcessEvents();
    // Waits until the window system has handled every request sent to it.
    void Sync();

private:
    int m_argc = 1;
    char* m_argv[2];
    void* m_application;
};
