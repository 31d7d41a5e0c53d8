// The toolkit on Qt: the windows and dialogs it makes, the application's
// loop (which also runs what other threads post), and the one real timer
// behind the window timers. Its prompts are in QtPrompts.cpp, the program's
// entry in QtEntry.cpp.

#include "platform/qt/QtToolkit.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>
#include <utility>

#include "platform/qt/QtDialog.h"
#include "platform/qt/QtFrame.h"
#include "platform/window/Dialog.h"
#include "platform/window/Timers.h"

namespace {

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

}  // namespace

QtToolkit& TheQtToolkit() {
    static QtToolkit toolkit;
    return toolkit;
}

std::unique_ptr<FrameBackend> QtToolkit::CreateFrame(CWnd* pOwner) {
    return qtbackend::MakeFrameBackend(pOwner);
}

std::unique_ptr<DialogBackend> QtToolkit::CreateDialog(CDialog* pOwner) {
    return qtbackend::MakeDialogBackend(pOwner);
}

int QtToolkit::RunModalDialog(CDialog& dialog) { return dialog.GetBackend()->RunModal(); }

std::uint64_t QtToolkit::NowMs() { return static_cast<std::uint64_t>(SteadyClock().elapsed()); }

void QtToolkit::WakeAfter(std::int64_t delayMs) {
    if (QCoreApplication::instance() == nullptr) return;
    QTimer* timer = RealTimer();
    if (delayMs < 0) {
        timer->stop();
        return;
    }
    timer->start(static_cast<int>(std::min<std::int64_t>(delayMs, 1 << 30)));
}

int QtToolkit::RunLoop() {
    m_loopRunning = true;
    const int status = QApplication::exec();
    m_loopRunning = false;
    return status;
}

void QtToolkit::Quit(int code) {
    // Only a running main loop is ended: asking the toolkit to quit outside
    // it would make every later modal loop return at once.
    if (m_loopRunning && QCoreApplication::instance() != nullptr) QCoreApplication::exit(code);
}

void QtToolkit::PostToWindowThread(std::function<void()> task) {
    // A queued call on the application object runs on the thread that owns
    // it, the window thread, from whichever loop runs there; Qt's event queue
    // takes posts from any thread. The posting threads end before the
    // application goes (the program waits for them when its loop has ended).
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
}
