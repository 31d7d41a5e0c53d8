#pragma once
// Whole files in and out, for the game's Save and Load and for the tools: a
// bounded reader of game files and an all-or-nothing writer. Plain POSIX file
// calls (open, fstat, read, write, fsync, rename), no toolkit, so that the
// program and every tool share one implementation and one set of reasons.
//
// A reason is what the user reads after "could not be read: " or "could not
// be saved as ...: ", so it starts in lower case: the program's own ("it is
// not a regular file", "it is a folder", "no file name") or the system's
// message for the error ("no space left on device", "file too large").

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The system's message for an errno value, starting in lower case.
std::string SystemReason(int errorNumber);

// One more byte than a valid game file may hold: reading this many means "too large".
inline constexpr std::size_t GAME_FILE_READ_LIMIT = 0x8000;

// Reads at most GAME_FILE_READ_LIMIT bytes of the regular file at `path` into
// `bytes`, whatever length the file reports. The file is opened without
// waiting (a named pipe with no writer does not block the open) and anything
// that is not a regular file (a pipe, a device, a socket, a folder) is refused
// with "it is not a regular file" before any read. False with the reason in
// `error` and `bytes` empty when the path cannot be read.
bool ReadGameFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

// Writes `bytes` to `path` so that the target is either the complete new file
// or exactly what it was: a temporary file in the target's folder is written
// (every write checked), flushed to disk with fsync and closed, then renamed
// over the target; the folder is synced afterwards, best effort.
//   - The target is a regular file or nothing yet: a folder is refused with
//     "it is a folder", a pipe, device or socket with "it is not a regular
//     file", before anything is made or written (no open waits on a pipe).
//   - A file the user may not write (mode 0444, say) is refused with
//     "permission denied", as writing it in place would be, although the
//     folder would allow the rename; root may replace it.
//   - A symbolic link stays: the name at the end of its chain (each link
//     taken from its own folder, as many as the system follows) is the
//     target, replaced in that file's folder, or made when it is not there.
//     The folders on the way are opened once by the system's own lookup and
//     the file is written and renamed relative to the last one, so a link
//     swapped in meanwhile is never followed: a name that is no longer what
//     was looked at is refused with "it was changed while it was being
//     saved". A link in a shared sticky folder (such as /tmp) is followed
//     only when it is the user's own or the folder owner's, else "permission
//     denied", as the system's protection of such links has it.
//   - A replaced file's permissions are kept, and its owner and group as far
//     as the system allows (EPERM, or an owner this user namespace cannot
//     name, leaves the writer's own); a new file gets what the umask (or the
//     folder's default ACL) allows, applied by the system: the process's
//     umask is never changed.
//   - The rename gives the name a new file: other hard links to the old one
//     keep the old content.
// On any failure (no room, a file size limit, no permission, the folder
// missing) the temporary file is removed, the target is untouched and `error`
// holds the reason. SIGXFSZ is ignored from the program's start on (set once,
// before main, in any program that links this file), so that a file size
// limit fails the write with EFBIG instead of ending the process.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
