#include "platform/qt/StartFailure.h"

#include <cstring>

namespace qtbackend {

namespace {

// The text between the first pair of double quotes after `lead`, or "".
std::string QuotedAfter(const std::string& text, const char* lead) {
    const std::size_t at = text.find(lead);
    if (at == std::string::npos) return "";
    const std::size_t open = text.find('"', at + std::strlen(lead));
    if (open == std::string::npos) return "";
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string::npos) return "";
    return text.substr(open + 1, close - open - 1);
}

// The Debian package that holds a platform plugin of Qt 6, "" when unknown.
const char* PackageOfPlugin(const std::string& plugin) {
    if (plugin.rfind("wayland", 0) == 0) return "qt6-wayland";
    for (const char* name :
         {"xcb", "offscreen", "minimal", "minimalegl", "eglfs", "linuxfb", "vnc", "vkkhrdisplay"})
        if (plugin == name) return "libqt6gui6";
    return "";
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

std::string CannotOpenWindowLine(const std::vector<std::string>& warnings) {
    std::string reason;
    for (const std::string& warning : warnings) {
        std::string plugin = QuotedAfter(warning, "Could not find the Qt platform plugin");
        if (!plugin.empty()) {
            reason = "the Qt platform plugin \"" + plugin + "\" is missing";
            if (const char* package = PackageOfPlugin(plugin); *package != '\0')
                reason += std::string(" (install ") + package + ")";
            break;
        }
        plugin = QuotedAfter(warning, "Could not load the Qt platform plugin");
        if (!plugin.empty()) {
            reason = "the Qt platform plugin \"" + plugin + "\" could not be loaded";
            break;
        }
        if (warning.rfind("could not connect to display", 0) == 0) {
            reason = FirstLine(warning);
            break;
        }
        if (warning.find("Failed to create wl_display") != std::string::npos) {
            reason = "could not connect to the Wayland display";
            break;
        }
    }
    if (reason.empty()) reason = "no platform plugin of the Qt toolkit could be started";
    return "kelpwick: cannot open a window: " + reason;
}

}  // namespace qtbackend
