// The line printed when no window can be opened, from what the toolkit said.

#include <gtest/gtest.h>

#include "platform/qt/StartFailure.h"

namespace {

TEST(StartFailureTest, TheLineNamesTheCauseAndWhatToInstallNeverTheToolkitsAdvice) {
    struct Case {
        std::vector<std::string> warnings;
        const char* line;
    };
    const std::string prefix = "kelpwick: cannot open a window: ";
    const Case cases[] = {
        {{"Could not find the Qt platform plugin \"wayland\" in \"\""},
         "the Qt platform plugin \"wayland\" is missing (install qt6-wayland)"},
        {{"Could not find the Qt platform plugin \"wayland-egl\" in \"\""},
         "the Qt platform plugin \"wayland-egl\" is missing (install qt6-wayland)"},
        // The first plugin tried is the one named.
        {{"Could not find the Qt platform plugin \"xcb\" in \"/opt\"",
          "Could not find the Qt platform plugin \"wayland\" in \"\""},
         "the Qt platform plugin \"xcb\" is missing (install libqt6gui6)"},
        {{"Could not find the Qt platform plugin \"nosuchplugin\" in \"\""},
         "the Qt platform plugin \"nosuchplugin\" is missing"},
        {{"qt.qpa.xcb: could not connect to display",
          "Could not load the Qt platform plugin \"xcb\" in \"\" even "
          "though it was found."},
         "the Qt platform plugin \"xcb\" could not be loaded"},
        {{"could not connect to display :99"}, "could not connect to display :99"},
        {{"Failed to create wl_display (No such file or directory)"},
         "could not connect to the Wayland display"},
        {{}, "no platform plugin of the Qt toolkit could be started"},
        {{"something else entirely"}, "no platform plugin of the Qt toolkit could be started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string line = qtbackend::CannotOpenWindowLine(c.warnings);
        EXPECT_EQ(line, prefix + c.line);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(line.find("einstall"), std::string::npos);
    }
}

}  // namespace
