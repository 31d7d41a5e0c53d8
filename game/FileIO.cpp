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
#include <random>
#include <string_view>

namespace {

constexpr const char* NOT_A_REGULAR_FILE = "it is not a regular file";

// Past a file size limit a write fails with EFBIG once SIGXFSZ is ignored; by
// default the signal would end the process and lose the game. The disposition
// is process-wide, so it is set once, while the program starts (static
// initialisation runs before main, and so before any thread is started),
// never from the writer itself, which may run on any thread.
const bool kFileSizeSignalIgnored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
}();

// Closes `fd` unless it is negative, keeping errno as it was.
void CloseQuietly(int fd) {
    if (fd < 0) return;
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// A descriptor closed when this goes.
class OwnedFd {
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : m_fd(fd) {}
    ~OwnedFd() { CloseQuietly(m_fd); }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    OwnedFd& operator=(OwnedFd&& other) noexcept {
        if (this != &other) {
            CloseQuietly(m_fd);
            m_fd = other.m_fd;
            other.m_fd = -1;
        }
        return *this;
    }
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// As many links as the system's own lookup follows before it gives up.
constexpr int MAX_LINKS = 40;

// The folder part and the last name of `path` ("." for a bare name).
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    const std::filesystem::path p(path);
    name = p.filename().string();
    folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// The system's rule for links in shared folders (a folder with the sticky
// bit that anyone may write, such as /tmp): a link there is followed only
// when it is the follower's own or the folder owner's. The save follows the
// links of its last name itself, one at a time, so it applies the rule
// itself, whether or not the system's own protection is switched on.
bool MayFollowLink(const struct stat& folder, const struct stat& link) {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Where a save of `path` goes: the folder, open, and the name in it that the
// save replaces or makes. The folders on the way are looked up by the system
// (its limit on links and its protections apply, and a folder once open
// stays the folder that is written, whatever its names become). A link as
// the last name is read from the folder it is in and its target looked up
// from there in the same way, until a name that is no link or is not there
// yet. `found` is that name's own status when `exists`; `name` is empty for
// a link whose target names no file ("dir/"). False with errno set
// when a folder cannot be opened, a link is refused or unreadable, or the
// chain is too long (ELOOP).
bool ResolveSaveTarget(const std::string& path, OwnedFd& folder, std::string& name, struct stat& found,
                       bool& exists) {
    std::string folderPath;
    SplitPath(path, folderPath, name);
    folder = OwnedFd(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return false;
    for (int links = 0;; ++links) {
        if (::fstatat(folder.Get(), name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return false;
            exists = false;
            return true;
        }
        if (!S_ISLNK(found.st_mode)) {
            exists = true;
            return true;
        }
        if (links == MAX_LINKS) {
            errno = ELOOP;
            return false;
        }
        struct stat folderStat {};
        if (::fstat(folder.Get(), &folderStat) != 0) return false;
        if (!MayFollowLink(folderStat, found)) {
            errno = EACCES;
            return false;
        }
        std::string to(static_cast<std::size_t>(found.st_size > 0 ? found.st_size : 255) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlinkat(folder.Get(), name.c_str(), to.data(), to.size());
            if (n < 0) return false;
            if (static_cast<std::size_t>(n) < to.size()) {
                to.resize(static_cast<std::size_t>(n));
                break;
            }
            to.resize(to.size() * 2);  // the link grew since it was looked at
        }
        if (!std::filesystem::path(to).has_filename()) {
            name.clear();  // a link to "dir/" names no file
            return true;
        }
        std::string nextFolder;
        SplitPath(to, nextFolder, name);
        // An absolute target is looked up from the root, a relative one from
        // the link's own folder.
        OwnedFd next(::openat(folder.Get(), nextFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!next.Valid()) return false;
        folder = std::move(next);
    }
}

// The same file, or the same absence of one, at `name` in `folder` as when
// the target was resolved.
bool StillTheSame(int folder, const std::string& name, bool existed, const struct stat& then) {
    struct stat now {};
    const bool exists = ::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists) return !existed && errno == ENOENT;
    return existed && now.st_dev == then.st_dev && now.st_ino == then.st_ino && !S_ISLNK(now.st_mode);
}

// A hidden temporary file in `folder` for a save of `name`, made with
// `mode` (which the umask and a default ACL of the folder then narrow):
// the target's name is cut short (at the start of a UTF-8 letter) where the
// whole would be longer than a folder takes. The descriptor, or -1 with
// errno set.
int MakeTemporaryFile(int folder, const std::string& name, mode_t mode, std::string& temp) {
    constexpr std::string_view kSuffix = ".tmp-";
    constexpr std::size_t kRandom = 6;
    std::string own = name;
    const std::size_t room = NAME_MAX - 1 - kSuffix.size() - kRandom;
    if (own.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(own[cut]) & 0xC0) == 0x80) --cut;
        own.resize(cut);
    }
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())
                                                                     << 32};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = "." + own + std::string(kSuffix);
        for (std::size_t i = 0; i < kRandom; ++i) temp += kLetters[random() % (sizeof kLetters - 1)];
        const int fd =
            ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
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
    (void)kFileSizeSignalIgnored;
    if (path.empty() || !std::filesystem::path(path).has_filename()) {
        error = "no file name";
        return false;
    }
    // 1. The folder and the name to replace: a link stays a link, and the
    // file at the end of its chain is replaced, in that file's folder. A link
    // to a file not there yet makes that file. Nothing is opened but folders,
    // so nothing waits on a pipe.
    OwnedFd folder;
    std::string name;
    struct stat old {};
    bool replacing = false;
    if (!ResolveSaveTarget(path, folder, name, old, replacing)) {
        error = SystemReason(errno);
        return false;
    }
    if (name.empty()) {
        error = "no file name";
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
    // A file the user may not write is refused as writing it in place would
    // be (a rename needs only the folder's permission); root may, as it may
    // write it in place.
    if (replacing && ::faccessat(folder.Get(), name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        error = SystemReason(errno);
        return false;
    }

    // 2. A temporary file beside the target, so that the rename stays within
    // one file system and one folder. A replacement starts private and gets
    // the old file's permissions below; a new file is made with what the
    // umask (or the folder's default ACL) allows, applied by the system, so
    // that the process's umask is never changed to read it.
    std::string temp;
    const int fd = MakeTemporaryFile(folder.Get(), name, replacing ? 0600 : 0666, temp);
    if (fd < 0) {
        error = SystemReason(errno);
        return false;
    }
    auto fail = [&](int errorNumber, int openFd) {
        error = SystemReason(errorNumber);
        CloseQuietly(openFd);
        ::unlinkat(folder.Get(), temp.c_str(), 0);
        return false;
    };
    // 3. Every byte written; a short write goes on from where it stopped, and
    // the next write then reports why it could not go on.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno, fd);
        if (n == 0) return fail(ENOSPC, fd);
        done += static_cast<std::size_t>(n);
    }
    // 4. The replaced file's owner and group where the system allows it (root
    // saving another user's file; a user keeping a group of their own), then
    // its permissions (after the owner, whose change clears the set-id bits),
    // the data on disk, and a close that reports a late write error (some
    // file systems report a full disk only here).
    if (replacing && !KeepOwner(fd, old)) return fail(errno, fd);
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) return fail(errno, fd);
    if (::fsync(fd) != 0) return fail(errno, fd);
    if (::close(fd) != 0) return fail(errno, -1);
    // 5. The name must still be the file looked at (or still be free): a
    // link or another file put there in between is not followed or lost
    // silently; the rename itself never follows a link.
    if (!StillTheSame(folder.Get(), name, replacing, old)) {
        ::unlinkat(folder.Get(), temp.c_str(), 0);
        error = "it was changed while it was being saved";
        return false;
    }
    // 6. The complete file takes the target's place in one step.
    if (::renameat(folder.Get(), temp.c_str(), folder.Get(), name.c_str()) != 0) return fail(errno, -1);
    // 7. The rename itself made durable, best effort: the new file is whole
    // whether or not this works.
    const int folderFd = ::openat(folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}
