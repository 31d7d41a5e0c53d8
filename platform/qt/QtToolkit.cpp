// The program-wide toolkit calls on Qt: the application and its loop, the
// one real timer behind window timers, message boxes, popup menus, file
// dialogs, and atomic file writes.

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "platform/Menu.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/StartFailure.h"

namespace {

QWidget* MainWidget() { return qtbackend::FrameWindowOf(AfxGetMainWnd()); }

QElapsedTimer& SteadyClock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

QTimer* RealTimer() {
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        QObject::connect(t, &QTimer::timeout, [] { DeliverDueTimers(); });
        return t;
    }();
    return timer;
}

std::string g_injectedWriteFailure;

}  // namespace

std::uint64_t ToolkitNowMs() { return static_cast<std::uint64_t>(SteadyClock().elapsed()); }

void ToolkitArmTimer(std::int64_t delayMs) {
    if (QCoreApplication::instance() == nullptr) return;
    QTimer* timer = RealTimer();
    if (delayMs < 0) {
        timer->stop();
        return;
    }
    timer->start(static_cast<int>(std::min<std::int64_t>(delayMs, 1 << 30)));
}

namespace {
bool g_loopRunning = false;
}

int ToolkitRunLoop() {
    g_loopRunning = true;
    const int status = QApplication::exec();
    g_loopRunning = false;
    return status;
}

void ToolkitQuit(int code) {
    // Only a running main loop is ended: asking the toolkit to quit outside
    // it would make every later modal loop return at once.
    if (g_loopRunning && QCoreApplication::instance() != nullptr) QCoreApplication::exit(code);
}

// The window a prompt belongs to: a modal dialog that is up (so that the
// prompt stands over it and the focus goes back to it), else the main window.
namespace {
QWidget* PromptParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return MainWidget();
}
}  // namespace

int ToolkitMessageBox(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, PromptParent());
    box.exec();
    return IDOK;
}

UINT ToolkitTrackPopup(const std::vector<MenuItemState>& items, CPoint screenPoint) {
    QMenu menu(MainWidget());
    for (const MenuItemState& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    QAction* picked = menu.exec(QPoint(screenPoint.x, screenPoint.y));
    return picked != nullptr ? picked->data().toUInt() : 0;
}

// The file chooser. Saving adds the default extension to a name typed
// without one. Opening takes a name as it is when that file exists (so a file
// without a dot, listed under "All Files", can be opened) and adds the
// extension only when it does not; a name that names no file at all reaches
// the command, which reports it with the system's reason.
bool ToolkitFileDialog(const FileDialogRequest& request, std::string& path) {
    const QString extension = QString::fromStdString(request.defaultExtension);
    QFileDialog dialog(PromptParent(), request.open ? QObject::tr("Open") : QObject::tr("Save As"), QString(),
                       QString::fromStdString(ConvertFileFilter(request.filter)));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.open && !extension.isEmpty()) dialog.setDefaultSuffix(extension);
    if (!(request.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return false;
    QString chosen = files.first();
    if (request.open && !extension.isEmpty() && !QFileInfo::exists(chosen) &&
        QFileInfo::exists(chosen + "." + extension))
        chosen += "." + extension;
    path = chosen.toStdString();
    return true;
}

void InjectWriteFailureOnce(const std::string& reason) { g_injectedWriteFailure = reason; }

bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         std::string& error) {
    const QString target = QString::fromStdString(path);
    if (QFileInfo(target).isDir()) {
        error = "it is a folder";
        return false;
    }
    QSaveFile file(target);
    // Never write through to the target: a failure must leave it as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    const qint64 written =
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size())) {
        error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    if (!g_injectedWriteFailure.empty()) {
        error = g_injectedWriteFailure;
        g_injectedWriteFailure.clear();
        file.cancelWriting();
        return false;
    }
    // commit() flushes the temporary file to disk and renames it over the target.
    if (!file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    // Make the rename itself durable: sync the folder, best effort.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

namespace {

// While the toolkit starts, its warnings are held back: when it cannot open
// a window it ends the process, and the user gets one line that says why
// (CannotOpenWindowLine) instead of its lines and its advice to reinstall.
// Once it has started, what it held back and what follows is printed as is.
bool g_starting = false;
std::vector<std::string> g_startWarnings;

void MessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qtbackend::CannotOpenWindowLine(g_startWarnings).c_str());
        std::_Exit(1);
    }
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (g_starting) {
        g_startWarnings.push_back(message.toStdString());
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

void EndStart() {
    g_starting = false;
    for (const std::string& warning : g_startWarnings) std::fprintf(stderr, "%s\n", warning.c_str());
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
    g_starting = true;
    qInstallMessageHandler(MessageHandler);
    // Whole scale factors only, so the picture's pixels stay sharp.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // The program reads no command line: the toolkit gets only the program name.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication application(qtArgc, qtArgv);
    EndStart();
    InitToolkitApplication();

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
    return status;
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
    m_application = new QApplication(m_argc, m_argv);
    InitToolkitApplication();
}

ToolkitApplication::~ToolkitApplication() { delete static_cast<QApplication*>(m_application); }

void ToolkitApplication::ProcessEvents() { QCoreApplication::processEvents(); }
