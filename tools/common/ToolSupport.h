#pragma once
// What every command-line tool shares: its version, strict number parsing and
// a file write that leaves either the complete new file or nothing.

#include <cstdint>
#include <span>
#include <string>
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

// Writes `bytes` to `path` through a temporary file in the same folder, which
// is renamed over `path` only once it is complete and flushed. On any failure
// (no room, a file size limit, no permission, the folder missing) the target
// keeps its old content or stays absent, no temporary file is left, and
// `error` says why. A file size limit fails the write instead of ending the
// process.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
