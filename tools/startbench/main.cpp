// kelpwick-startbench: how long the game takes from process start to its
// first painted frame, and how much memory it holds then.
//
// The parent notes the time, starts itself again as the game (the real
// application object, resources and toolkit, on whatever display the
// environment names), and the child reports, once InitInstance has shown and
// painted the window and the toolkit has flushed it, the time and its
// resident memory through a pipe. Runs several times and prints each run and
// the median.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "platform/qt/QtEntry.h"
#include "platform/window/Wnd.h"
#include "resources/ProgramResources.h"
#include "tools/common/ToolSupport.h"

namespace {

constexpr const char* kName = "kelpwick-startbench";
constexpr const char* kUsage =
    "usage: kelpwick-startbench [RUNS]\n"
    "Starts the game RUNS times (1 to 1000, default 5) on the display the environment names and\n"
    "prints, for each start, the time from process start to the first painted frame and the\n"
    "resident memory then, and the medians.\n"
    "  --help     this text\n"
    "  --version  the version\n";

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

int Child(int fd, char* argv0) {
    InstallProgramResources();
    ToolkitApplication toolkit(argv0);
    CGameApp app;
    if (!app.InitInstance()) return 3;
    toolkit.ProcessEvents();
    const double at = NowMs();
    const long rss = ResidentKb();
    dprintf(fd, "%.3f %ld\n", at, rss);
    delete app.m_pMainWnd;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return Child(std::atoi(argv[2]), argv[0]);
    if (AnswerHelpOrVersion(argc, argv, kName, kUsage)) return 0;
    if (argc > 2) return ReportUsageError(kName, "more than one argument", kUsage);
    long runs = 5;
    if (argc == 2 && !ParseInteger(argv[1], 1, 1000, runs))
        return ReportUsageError(
            kName, std::string("RUNS must be a number from 1 to 1000, not '") + argv[1] + "'", kUsage);
    std::vector<double> times;
    std::vector<long> sizes;
    for (int run = 0; run < runs; ++run) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        const double start = NowMs();
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl("/proc/self/exe", argv[0], "--child", fd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[128] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        double at = 0;
        long rss = 0;
        if (n <= 0 || std::sscanf(buffer, "%lf %ld", &at, &rss) != 2) {
            std::fprintf(stderr, "kelpwick-startbench: the game did not start (status %d)\n", status);
            return 1;
        }
        times.push_back(at - start);
        sizes.push_back(rss);
        std::printf("run %d: first frame %.1f ms after process start, resident memory %.1f MB\n", run + 1,
                    at - start, rss / 1024.0);
    }
    std::sort(times.begin(), times.end());
    std::sort(sizes.begin(), sizes.end());
    std::printf("median of %ld: first frame %.1f ms, resident memory %.1f MB\n", runs,
                times[times.size() / 2], sizes[sizes.size() / 2] / 1024.0);
    return 0;
}
