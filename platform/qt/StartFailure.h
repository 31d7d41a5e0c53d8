#pragma once
// The one line the program prints when the toolkit cannot open a window,
// worked out from what the toolkit said while it tried.

#include <string>
#include <vector>

namespace qtbackend {

// `warnings`: the toolkit's messages before it gave up, oldest first. The
// answer names the cause in the program's words, for example
//   kelpwick: cannot open a window: could not connect to display :99
//   kelpwick: cannot open a window: the Qt platform plugin "wayland" is missing (install qt6-wayland)
// and never repeats the toolkit's advice to reinstall. No newline at the end.
std::string CannotOpenWindowLine(const std::vector<std::string>& warnings);

}  // namespace qtbackend
