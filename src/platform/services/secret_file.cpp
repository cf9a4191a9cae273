/*
 * Stores one secret per file with plain POSIX calls. Write fills a temporary sibling and renames
 * it over the target; Read checks the opened file's type, mode and size before taking its content,
 * and deletes what it rejects.
 */
#include "platform/services/secret_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/services/log.h"

namespace Orvane::Services {

bool SecretFile::Write(const std::filesystem::path& path, const std::string& secret) {
    const std::string tmp = path.string() + ".tmp";
    ::unlink(tmp.c_str());
    // O_EXCL makes the open fail if anything, even a symbolic link, has reappeared at this name
    // since the unlink.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("SecretFile", "cannot write " + path.string());
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;  // whatever the umask said
    std::size_t written = 0;
    while (ok && written < secret.size()) {
        const ssize_t n = ::write(fd, secret.data() + written, secret.size() - written);
        if (n <= 0)
            ok = false;
        else
            written += static_cast<std::size_t>(n);
    }
    // The call stands left of && ok, so the sync and the close still run after a failed write.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("SecretFile", "cannot write " + path.string());
    }
    return ok;
}

std::optional<std::string> SecretFile::Read(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Any group or other bit rejects the file: 0640 & 077 is 040, while 0600 gives 0. Checking the
    // descriptor ties the answer to the file being read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 077) != 0 ||
        info.st_size > 4096) {
        ::close(fd);
        Log::Warning("SecretFile", "ignored " + path.string() + ": not a private file");
        Remove(path);
        return std::nullopt;
    }
    std::string secret(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < secret.size()) {
        const ssize_t n = ::read(fd, secret.data() + got, secret.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    secret.resize(got);
    return secret;
}

void SecretFile::Remove(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

}  // namespace Orvane::Services
