// The GUI tests' entry: one off-screen Qt application for every test, the
// program's resources installed. Each test installs the toolkit it runs on.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/qt/QtToolkit.h"
#include "resources/ProgramResources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A home of the tests' own, so that a settings file written anywhere
    // under it would be seen (WindowTest checks it stays empty).
    static char home[] = "/tmp/kelpwick-app-tests-XXXXXX";
    if (mkdtemp(home) == nullptr) return 2;
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (std::string(home) + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (std::string(home) + "/.cache").c_str(), 1);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    InstallProgramResources();
    InitToolkitApplication();
    return RUN_ALL_TESTS();
}
