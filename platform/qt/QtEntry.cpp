// The program's entry on Qt (AfxWinMain): the Qt application made with what
// the toolkit says while it starts held back, the Qt toolkit installed, and
// the application object's InitInstance and loop run.

#include "platform/qt/QtEntry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/QtToolkit.h"
#include "platform/qt/StartFailure.h"
#include "platform/qt/StartOutput.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowResources.h"
#include "platform/window/Wnd.h"

namespace {

// While the toolkit starts, what it says is held back: its warnings, and the
// lines that the libraries under it (the Wayland client library) write to
// standard error themselves (StartOutput.h). When it
// cannot open a window it ends the process, and the user gets one line that
// says why (CannotOpenWindowLine) instead of those lines and its advice to
// reinstall. When it starts, what it held back was about starting and is
// dropped: a normal start prints nothing. Later warnings are printed as they
// come, but for those that say nothing a player can act on.
bool g_starting = false;
std::vector<std::string> g_startWarnings;
void MessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::vector<std::string> said = qtbackend::ReleaseStandardError();
        said.insert(said.end(), g_startWarnings.begin(), g_startWarnings.end());
        std::fprintf(stderr, "%s\n",
                     qtbackend::CannotOpenWindowLine(said, qtbackend::ReadStartEnvironment()).c_str());
        std::_Exit(1);
    }
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    const std::string text = message.toStdString();
    if (g_starting) {
        g_startWarnings.push_back(text);
        return;
    }
    if (qtbackend::IsQuietToolkitMessage(text)) return;
    std::fprintf(stderr, "%s\n", text.c_str());
}

void EndStart() {
    qtbackend::ReleaseStandardError();
    g_starting = false;
    g_startWarnings.clear();
}

}  // namespace

int AfxWinMain(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((platform == nullptr || *platform == '\0') && (display == nullptr || *display == '\0') &&
        (wayland == nullptr || *wayland == '\0')) {
        std::fprintf(stderr,
                     "kelpwick: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "start it from a desktop session.\n");
        return 1;
    }
    KeepSessionBusFromStarting();
    g_starting = true;
    qInstallMessageHandler(MessageHandler);
    qtbackend::HoldStandardError();
    // The scale factor as the desktop sets it (1.25, 1.5, ...), not rounded
    // to a whole one: the window shows the picture at that size, resampled
    // to the screen's device pixels (platform/qt/AreaScaler.h).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The toolkit reads no command line (main has read it): it gets only the
    // program name.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication application(qtArgc, qtArgv);
    EndStart();
    InitToolkitApplication();
    InstallToolkit(&TheQtToolkit());

    CWinApp* app = AfxGetApp();
    if (app == nullptr) return 1;
    if (!app->InitInstance()) {
        app->ExitInstance();
        return 1;
    }
    InitToolkitApplication();  // the organisation named by InitInstance
    const int status = app->Run();
    delete app->m_pMainWnd;
    app->m_pMainWnd = nullptr;
    InstallToolkit(nullptr);
    return status;
}

void KeepSessionBusFromStarting() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') return;
    // The library's own first choice without an address: the user's bus
    // socket in the runtime folder, when it is a socket and the user's own.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat status {};
        if (stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == getuid())
            return;
    }
    // Its next would be the autolaunch. An address of a kind it does not
    // know makes it answer "no session bus" at once, starting nothing (and
    // so does GLib's D-Bus client, for a program started from the game).
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

void InitToolkitApplication() {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pszAppName.empty()) {
        const char* title = LoadResourceString(AFX_IDS_APP_TITLE);
        app->m_pszAppName = title != nullptr ? title : "";
    }
    // The window's class (and the desktop's StartupWMClass) is the program's
    // file name; people see the application's own name.
    QCoreApplication::setApplicationName("kelpwick");
    QCoreApplication::setApplicationVersion(KELPWICK_VERSION);
    // No display name is given to the toolkit: it would append it to every
    // window title ("New Game — Kelpwick"). Each window carries its own full
    // title, the frame's and the message boxes' the application's name.
    if (app != nullptr && !app->m_pszRegistryKey.empty())
        QCoreApplication::setOrganizationName(QString::fromStdString(app->m_pszRegistryKey));
    QGuiApplication::setDesktopFileName("org.tollmere.Kelpwick");
    // The file dialog keeps its history in the toolkit's settings file. The
    // program writes no settings: point the settings at a place where no file
    // can ever be created.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, "/proc/kelpwick-keeps-no-settings");
}

ToolkitApplication::ToolkitApplication(char* argv0) : m_argv{argv0, nullptr} {
    KeepSessionBusFromStarting();
    m_application = new QApplication(m_argc, m_argv);
    InitToolkitApplication();
    InstallToolkit(&TheQtToolkit());
}

ToolkitApplication::~ToolkitApplication() {
    InstallToolkit(nullptr);
    delete static_cast<QApplication*>(m_application);
}

void ToolkitApplication::ProcessEvents() { QCoreApplication::processEvents(); }

void ToolkitApplication::Sync() { QGuiApplication::sync(); }
