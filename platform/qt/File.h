#pragma once
// Reading and writing whole files for the game commands.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes to path without ever leaving a damaged file: a temporary
// file in the same folder is written, flushed to disk and renamed over the
// target, then the folder is synced (best effort). False with the system's
// reason in `error` when any step fails; the previous file is then untouched.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// For tests: makes the next WriteFileAtomically fail after writing its
// temporary file, as a full disk would.
void InjectWriteFailureOnce(const std::string& reason);
