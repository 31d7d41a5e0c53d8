// The GUI tests' entry: one off-screen Qt application for every test, the
// program's resources installed, time under the tests' control.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Backend.h"
#include "platform/Prompts.h"
#include "resources/ProgramResources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A home of the tests' own, so that a settings file written anywhere
    // under it would be seen (WindowTest checks it stays empty).
    static char home[] = "/tmp/kelpwick-app-tests-XXXXXX";
    if (mkdtemp(home) == nullptr) return 2;
    // Off screen, on one screen large enough for every picture at its own
    // size (the plugin's own screen is 800 x 800), unless the test run names
    // its screens itself (the screen-fit runs do).
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || std::string(platform) == "offscreen") {
        static char folder[] = "/tmp/kelpwick-app-screens-XXXXXX";
        if (mkdtemp(folder) == nullptr) return 2;
        const std::string config = std::string(folder) + "/screens.json";
        std::FILE* file = std::fopen(config.c_str(), "w");
        if (file == nullptr) return 2;
        std::fputs(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 2560, "height": 1600}]})", file);
        if (std::fclose(file) != 0) return 2;
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    }
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (std::string(home) + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (std::string(home) + "/.cache").c_str(), 1);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    InstallProgramResources();
    InitToolkitApplication();
    SetManualClock(true);
    return RUN_ALL_TESTS();
}
