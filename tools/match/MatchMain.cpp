// kelpwick-match: plays whole games between computer players and checks the
// game's invariants after every move. See MATCH_USAGE for the options.

#include <cstdio>
#include <string>

#include "tools/match/MatchOptions.h"
#include "tools/match/MatchRunner.h"

int main(int argc, char** argv) {
    MatchOptions options;
    std::string error;
    bool help = false;
    if (!ParseMatchOptions(argc, argv, options, error, help)) {
        std::fprintf(stderr, "kelpwick-match: %s\n%s", error.c_str(), MATCH_USAGE);
        return 64;
    }
    if (help) {
        std::fputs(MATCH_USAGE, stdout);
        return 0;
    }
    return CMatchRunner(options).Run(stdout);
}
