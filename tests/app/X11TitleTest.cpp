// Window titles as the X server holds them, read back with xprop from the
// real windows. Run by its own CTest entry under xvfb-run with the xcb
// platform; left out of the off-screen run, where there is no X server.
// Anything missing (no X server, no xprop) is a failure, never a skip.

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>
#include <string>

#include "tests/app/Harness.h"

namespace {

using X11TitleTest = AppFixture;

// What xprop prints for one property of the window, e.g. `"New Game"` from
// `_NET_WM_NAME(UTF8_STRING) = "New Game"`; the whole line when it has no
// quoted value, "" when xprop could not be run.
std::string PropertyOf(WId window, const char* property) {
    char command[128];
    std::snprintf(command, sizeof command, "xprop -id 0x%llx %s 2>&1",
                  static_cast<unsigned long long>(window), property);
    std::FILE* pipe = popen(command, "r");
    if (pipe == nullptr) return "";
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    const int status = pclose(pipe);
    if (status != 0) return "xprop failed: " + out;
    const std::size_t first = out.find('"');
    const std::size_t last = out.rfind('"');
    if (first == std::string::npos || last == first) return out;
    return out.substr(first + 1, last - first - 1);
}

struct Titles {
    std::string netWmName;
    std::string wmName;
};

Titles TitlesOf(QWidget* widget) {
    QGuiApplication::sync();  // the title requests reach the server first
    const WId id = widget->winId();
    return {PropertyOf(id, "_NET_WM_NAME"), PropertyOf(id, "WM_NAME")};
}

void ExpectTitle(const Titles& seen, const std::string& title) {
    EXPECT_EQ(seen.netWmName, title);
    EXPECT_EQ(seen.wmName, title);
}

TEST_F(X11TitleTest, TheServerHoldsThePlatformAndAnXprop) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
    ExpectTitle(TitlesOf(Window()), "Kelpwick");
}

TEST_F(X11TitleTest, EveryDialogWindowIsTitledWithTheProgramsOwnTextExactly) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    InstallToolkit(&m_realWidgets);
    struct Case {
        const char* menu;
        const char* item;
        const char* title;
    };
    const Case cases[] = {
        {"&Game", "&New Game\tF9", "New Game"},
        {"&Game", "&Save Game\tF5", "Save As"},
        {"&Game", "&Load Game\tF7", "Open"},
        {"&Help", "&About Kelpwick...", "About Kelpwick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Titles seen;
        bool shown = false;
        When(
            [] {
                QWidget* modal = QApplication::activeModalWidget();
                return modal != nullptr && modal->isVisible();
            },
            [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                shown = true;
                seen = TitlesOf(dialog);
                dialog->reject();
            });
        TriggerMenuItem(c.menu, c.item);
        EXPECT_TRUE(shown);
        ExpectTitle(seen, c.title);
    }
    // A message box of the program's: titled with the program's name.
    Titles seen;
    When([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
         [&] {
             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
             seen = TitlesOf(box);
             box->accept();
         });
    AfxMessageBox("It's a tie!", MB_OK);
    ExpectTitle(seen, "Kelpwick");
    InstallToolkit(&m_prompts);
}

}  // namespace
