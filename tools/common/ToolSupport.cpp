#include "tools/common/ToolSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

bool AnswerHelpOrVersion(int argc, char** argv, const char* name, const char* usage) {
    if (argc != 2) return false;
    const std::string_view arg = argv[1];
    if (arg == "--help" || arg == "-h") {
        std::fputs(usage, stdout);
        return true;
    }
    if (arg == "--version") {
        std::printf("%s %s\n", name, KELPWICK_TOOL_VERSION);
        return true;
    }
    return false;
}

int ReportUsageError(const char* name, std::string_view message, const char* usage, int status) {
    std::fprintf(stderr, "%s: %.*s\n%s", name, static_cast<int>(message.size()), message.data(), usage);
    return status;
}

bool ParseInteger(std::string_view text, long lo, long hi, long& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    long parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size() || parsed < lo || parsed > hi) return false;
    value = parsed;
    return true;
}

namespace {

std::string SystemError(const char* what, int code) { return std::string(what) + ": " + std::strerror(code); }

// The permissions a newly created file gets under the current umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    // Past a file size limit a write fails with EFBIG once this signal is ignored.
    std::signal(SIGXFSZ, SIG_IGN);
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    if (path.empty() || !target.has_filename()) {
        error = "no file name";
        return false;
    }
    if (fs::is_directory(target, ec)) {
        error = "it is a folder";
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = SystemError("cannot create a file in the folder", errno);
        return false;
    }
    temp = name.data();
    auto fail = [&](const char* what, int code) {
        error = SystemError(what, code);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write", n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (::fchmod(fd, NewFileMode()) != 0) return fail("cannot set the permissions", errno);
    if (::fsync(fd) != 0) return fail("cannot write", errno);
    if (::close(fd) != 0) {
        error = SystemError("cannot write", errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = SystemError("cannot replace the file", errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}
