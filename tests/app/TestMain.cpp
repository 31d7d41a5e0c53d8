// The GUI tests' entry: one off-screen Qt application for every test, the
// program's resources installed. Each test installs the toolkit it runs on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/qt/QtEntry.h"
#include "platform/qt/QtToolkit.h"
#include "resources/ProgramResources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A home of the tests' own, so that a settings file written anywhere
    // under it would be seen (WindowTest checks it stays empty). It goes
    // with the test process, whatever the tests left in it.
    std::error_code ec;
    std::string home = (std::filesystem::temp_directory_path(ec) / "kelpwick-app-tests-XXXXXX").string();
    if (mkdtemp(home.data()) == nullptr) return 2;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    // The toolkit's runtime folder too, which it would otherwise make in the
    // temporary folder and leave there.
    const std::string runtime = home + "/runtime";
    if (mkdir(runtime.c_str(), 0700) != 0) return 2;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Off screen, on one screen large enough for every picture at its own
    // size (the plugin's own screen is 800 x 800), unless the run names its
    // screens itself (the screen-fit runs do). The description lies beside
    // the home, not in it, and goes with it.
    std::string screens;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && std::string(platform) == "offscreen") {
        screens = home + "-screens.json";
        std::FILE* file = std::fopen(screens.c_str(), "w");
        if (file == nullptr) return 2;
        std::fputs(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 2560, "height": 1600}]})", file);
        if (std::fclose(file) != 0) return 2;
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).c_str(), 1);
    }
    int status = 0;
    {
        int qtArgc = 1;
        KeepSessionBusFromStarting();
        QApplication application(qtArgc, argv);
        InstallProgramResources();
        InitToolkitApplication();
        status = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(home, ec);
    if (!screens.empty()) std::filesystem::remove(screens, ec);
    return status;
}
