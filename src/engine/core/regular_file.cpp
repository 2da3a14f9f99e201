/*
 * Opens files without waiting on a FIFO, names what stands where a regular file should be, and
 * trims an unfinished last line. The kind is checked on the open descriptor, so the file that was
 * checked is the one the caller gets.
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace eng {
namespace {

std::string Kind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

std::string Refusal(const std::filesystem::path& file, mode_t mode) {
    return file.string() + " is " + Kind(mode) + ", not a regular file";
}

}  // namespace

int OpenRegularFile(const std::filesystem::path& file, int flags, mode_t mode,
                    std::string& refused) {
    refused.clear();
    // O_NONBLOCK lets the open of a FIFO for reading return at once; it is taken off again below
    // for regular files.
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) {
        // Opening a FIFO for writing with no reader fails at once (ENXIO) instead of waiting.
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            refused = Refusal(file, st.st_mode);
        }
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        refused = Refusal(file, st.st_mode);
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

std::string NotRegularFile(const std::filesystem::path& file) {
    struct stat st {};
    // Any failure of stat gives an empty answer too, leaving the caller's own open to report it.
    if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return Refusal(file, st.st_mode);
}

// The descriptor must allow both reading and writing. For "ab\ncd" the newline is at 2, so 3 bytes
// are kept and 2 is returned.
std::optional<uintmax_t> CutTornLastLine(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    const auto size = static_cast<uintmax_t>(st.st_size);
    // Back from the end, a block at a time, to the last newline.
    std::vector<char> block(4096);
    uintmax_t end = size;
    while (end > 0) {
        // A size of 5000 is read as bytes 904 to 4999, then 0 to 903.
        const uintmax_t from = end > block.size() ? end - block.size() : 0;
        const auto want = static_cast<size_t>(end - from);
        const ssize_t n = ::pread(fd, block.data(), want, static_cast<off_t>(from));
        if (n != static_cast<ssize_t>(want)) return std::nullopt;
        for (size_t i = want; i-- > 0;) {
            if (block[i] != '\n') continue;
            const uintmax_t keep = from + i + 1;
            if (keep == size) return 0;
            if (::ftruncate(fd, static_cast<off_t>(keep)) != 0) return std::nullopt;
            return size - keep;
        }
        end = from;
    }
    // With no newline at all, the whole file is one torn line and is emptied; an empty file
    // returns 0.
    if (size > 0 && ::ftruncate(fd, 0) != 0) return std::nullopt;
    return size;
}

}  // namespace eng
