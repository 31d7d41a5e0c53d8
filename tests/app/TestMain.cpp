// The GUI tests' entry: one off-screen Qt application for every test, the
// program's resources installed. Each test installs the toolkit it runs on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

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
    int status = 0;
    {
        int qtArgc = 1;
        QApplication application(qtArgc, argv);
        InstallProgramResources();
        InitToolkitApplication();
        status = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(home, ec);
    return status;
}
