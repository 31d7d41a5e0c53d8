#pragma once
// What every command-line tool shares: its version and strict number parsing.
// Files are written with WriteFileAtomically (game/FileIO.h), as the game does.

#include <string_view>

// The program's version, printed by every tool's --version.
inline constexpr const char* KELPWICK_TOOL_VERSION = KELPWICK_VERSION;

// For tools whose other arguments go to a library (the benchmarks): when the
// only argument is --help or --version, prints `usage` or "NAME VERSION" on
// standard output and answers true (the tool then ends with status 0).
bool AnswerHelpOrVersion(int argc, char** argv, const char* name, const char* usage);

// A usage error, said as every tool says it: "NAME: MESSAGE", a new line and
// the usage text, on standard error. Answers `status`, the tool's exit status
// for a usage error (2, or 64 for the match runner).
int ReportUsageError(const char* name, std::string_view message, const char* usage, int status = 2);

// A plain decimal number (digits only: no sign, no spaces, no trailing text)
// from `lo` to `hi`. False for anything else, `value` then unchanged.
bool ParseInteger(std::string_view text, long lo, long hi, long& value);
