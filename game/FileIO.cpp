// Whole files in and out with POSIX file calls: the bounded game-file reader
// and the all-or-nothing writer.

#include "game/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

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
    // A link to a file stays a link: the file it leads to is the one replaced.
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(target, ec) && fs::exists(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec) target = resolved;
    }
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        error = "it is a folder";
        return false;
    }
    const mode_t mode = replacing && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : NewFileMode();

    // 1. A temporary file beside the target, so that the rename stays within
    // one file system. The name is hidden and says whose it is.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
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
    // 2. Every byte written; a short write goes on from where it stopped, and
    // the next write then reports why it could not go on.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno, fd);
        if (n == 0) return fail(ENOSPC, fd);
        done += static_cast<std::size_t>(n);
    }
    // 3. The permissions, the data on disk, and a close that reports a late
    // write error (some file systems report a full disk only here).
    if (::fchmod(fd, mode) != 0) return fail(errno, fd);
    if (::fsync(fd) != 0) return fail(errno, fd);
    if (::close(fd) != 0) return fail(errno, -1);
    // 4. The complete file takes the target's place in one step.
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno, -1);
    // 5. The rename itself made durable, best effort: the new file is whole
    // whether or not this works.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}
