// kelpwick-match: plays whole games between computer players and checks the
// game's invariants after every move. See MATCH_USAGE for the options.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "tools/common/ToolSupport.h"
#include "tools/match/MatchOptions.h"
#include "tools/match/MatchRunner.h"

namespace {

// The first interrupt ends the run after the current move with the summary
// so far; a second one ends the program at once.
void OnInterrupt(int) { CMatchRunner::RequestStop(); }

}  // namespace

int main(int argc, char** argv) {
    MatchOptions options;
    std::string error;
    if (!ParseMatchOptions(argc, argv, options, error)) {
        return ReportUsageError("kelpwick-match", error, MATCH_USAGE, 64);
    }
    if (options.help) {
        std::fputs(MATCH_USAGE, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("kelpwick-match %s\n", KELPWICK_TOOL_VERSION);
        return 0;
    }
    struct sigaction action = {};
    action.sa_handler = &OnInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return CMatchRunner(options).Run(stdout, stderr, ::isatty(STDERR_FILENO) == 1);
}
