#include "engine/core/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

DataLock::Result DataLock::Acquire(const std::filesystem::path& dir, std::string& error) {
    const auto file = dir / "lock";
    // Kept open for the life of the process; the kernel drops the lock when it ends, however.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        error = file.string() + ": " + std::strerror(code);
        return code == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
    }
    return Result::Held;
}

}  // namespace eng
