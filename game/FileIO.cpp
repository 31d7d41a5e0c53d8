// Whole files in and out with POSIX file calls: the bounded game-file reader
// and the all-or-nothing writer.

#include "game/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

constexpr const char* NOT_A_REGULAR_FILE = "it is not a regular file";

// The permissions a newly created file gets under the current umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Closes `fd` unless it is negative, keeping errno as it was.
void CloseQuietly(int fd) {
    if (fd < 0) return;
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// As many links as the system's own lookup follows before it gives up.
constexpr int MAX_LINKS = 40;

// Follows `name` through symbolic links to the name that a save replaces:
// each link's target, taken from the folder the link is in, until a name
// that is no link or is not there (a save makes it). False with errno set
// when a link cannot be read or the chain is too long (ELOOP).
bool FollowLinks(std::filesystem::path& name) {
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0) return errno == ENOENT;
        if (!S_ISLNK(st.st_mode)) return true;
        if (links == MAX_LINKS) {
            errno = ELOOP;
            return false;
        }
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(name.c_str(), to.data(), to.size());
            if (n < 0) return false;
            if (static_cast<std::size_t>(n) < to.size()) {
                to.resize(static_cast<std::size_t>(n));
                break;
            }
            to.resize(to.size() * 2);  // the link grew since lstat
        }
        const std::filesystem::path next(to);
        name = next.is_absolute() ? next : name.parent_path() / next;
    }
}

// A change of owner the system does not allow: not permitted, or an owner
// this user namespace cannot name.
bool OwnerRefused(int errorNumber) { return errorNumber == EPERM || errorNumber == EINVAL; }

// Gives the new file at `fd` the owner and group of the file it replaces, or
// as much of them as the system allows: root keeps both; a user who may not
// give a file away keeps at least its group when a member of it. False, with
// errno set, only for a failure that is not such a refusal.
bool KeepOwner(int fd, const struct stat& old) {
    // The new file's own, which a folder's set-group bit may have chosen.
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) return true;
    if (!OwnerRefused(errno)) return false;
    if (now.st_gid == old.st_gid || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) return true;
    return OwnerRefused(errno);
}

}  // namespace

std::string SystemReason(int errorNumber) {
    std::string reason = std::strerror(errorNumber);
    // The system's messages begin with a capital ("No space left on device");
    // ours follow a colon in the middle of a sentence. An all-capital word
    // such as "RPC" stays as it is.
    if (reason.size() >= 2 && std::isupper(static_cast<unsigned char>(reason[0])) &&
        !std::isupper(static_cast<unsigned char>(reason[1])))
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

bool ReadGameFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    error.clear();
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    // O_NONBLOCK: opening a named pipe for reading returns at once instead of
    // waiting for a writer; the file's type is then looked at before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int openErrno = errno;
        // A socket cannot be opened at all (ENXIO); say what it is instead.
        struct stat st {};
        error = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? NOT_A_REGULAR_FILE
                                                                       : SystemReason(openErrno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = SystemReason(errno);
        CloseQuietly(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = NOT_A_REGULAR_FILE;
        CloseQuietly(fd);
        return false;
    }
    // The length the file reports is never asked for: the limit alone bounds
    // the read (a file may grow while it is read).
    bytes.resize(GAME_FILE_READ_LIMIT);
    std::size_t total = 0;
    while (total < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + total, bytes.size() - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = SystemReason(errno);
            bytes.clear();
            CloseQuietly(fd);
            return false;
        }
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(total);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    error.clear();
    // Past a file size limit a write fails with EFBIG once this signal is
    // ignored; by default it would end the process and lose the game.
    std::signal(SIGXFSZ, SIG_IGN);
    namespace fs = std::filesystem;
    if (path.empty() || !fs::path(path).has_filename()) {
        error = "no file name";
        return false;
    }
    // 1. What the name leads to, as the system's own lookup finds it (its
    // limit on links and its protection of links in shared folders apply).
    // O_PATH opens a pipe or a device without touching it, so nothing waits.
    struct stat old {};
    bool replacing = false;
    const int probe = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (probe >= 0) {
        const bool known = ::fstat(probe, &old) == 0;
        const int statErrno = errno;
        CloseQuietly(probe);
        if (!known) {
            error = SystemReason(statErrno);
            return false;
        }
        replacing = true;
    } else if (errno != ENOENT) {
        error = SystemReason(errno);
        return false;
    }
    if (replacing && S_ISDIR(old.st_mode)) {
        error = "it is a folder";
        return false;
    }
    // A pipe, a device or a socket is never replaced by a file (nor written
    // to, which could block or reach hardware).
    if (replacing && !S_ISREG(old.st_mode)) {
        error = NOT_A_REGULAR_FILE;
        return false;
    }
    // 2. The name to replace: a link stays a link, and the file at the end
    // of its chain is replaced, in that file's folder. A link to a file not
    // there yet makes that file.
    fs::path target(path);
    if (!FollowLinks(target)) {
        error = SystemReason(errno);
        return false;
    }
    if (!target.has_filename()) {
        error = "no file name";
        return false;
    }
    // The name found must still be the file looked at (or still be free): a
    // link changed in between would otherwise send the save somewhere else.
    struct stat found {};
    const bool exists = ::lstat(target.c_str(), &found) == 0;
    if (exists != replacing || (exists && (found.st_dev != old.st_dev || found.st_ino != old.st_ino))) {
        error = "it was changed while it was being saved";
        return false;
    }
    const mode_t mode = replacing ? (old.st_mode & 07777) : NewFileMode();

    // 3. A temporary file beside the target, so that the rename stays within
    // one file system. The name is hidden and says whose it is; the target's
    // name is cut short (at the start of a UTF-8 letter) where the whole
    // would be longer than a folder takes, as a name near the limit is.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    constexpr std::string_view kSuffix = ".tmp-XXXXXX";
    std::string own = target.filename().string();
    const std::size_t room = NAME_MAX - 1 - kSuffix.size();
    if (own.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(own[cut]) & 0xC0) == 0x80) --cut;
        own.resize(cut);
    }
    std::string temp = (folder / ("." + own + std::string(kSuffix))).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = SystemReason(errno);
        return false;
    }
    auto fail = [&](int errorNumber, int openFd) {
        error = SystemReason(errorNumber);
        CloseQuietly(openFd);
        ::unlink(temp.c_str());
        return false;
    };
    // 4. Every byte written; a short write goes on from where it stopped, and
    // the next write then reports why it could not go on.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno, fd);
        if (n == 0) return fail(ENOSPC, fd);
        done += static_cast<std::size_t>(n);
    }
    // 5. The replaced file's owner and group where the system allows it (root
    // saving another user's file; a user keeping a group of their own), then
    // its permissions (after the owner, whose change clears the set-id bits),
    // the data on disk, and a close that reports a late write error (some
    // file systems report a full disk only here).
    if (replacing && !KeepOwner(fd, old)) return fail(errno, fd);
    if (::fchmod(fd, mode) != 0) return fail(errno, fd);
    if (::fsync(fd) != 0) return fail(errno, fd);
    if (::close(fd) != 0) return fail(errno, -1);
    // 6. The complete file takes the target's place in one step.
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno, -1);
    // 7. The rename itself made durable, best effort: the new file is whole
    // whether or not this works.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}
