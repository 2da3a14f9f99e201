// A preloaded library that makes the file system misbehave for files whose path contains
// ORB_FAULT_MATCH (default "prefs.db"), so tests can show what the game does on a full disk, an
// unreadable save or a write torn by a crash:
//   ORB_FAULT=enospc   every write or size change of such a file fails with ENOSPC
//   ORB_FAULT=eacces   every open of such a file fails with EACCES
//   ORB_FAULT=torn:N   after N bytes have been written to such files, the write that crosses
//                      the mark is cut short and the process is killed with SIGKILL
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum Mode { kNone, kEnospc, kEacces, kTorn };

static enum Mode mode = kNone;
static long long tornAfter = 0;
static long long written = 0;
static const char* match = "prefs.db";

__attribute__((constructor)) static void Configure(void) {
    const char* fault = getenv("ORB_FAULT");
    const char* m = getenv("ORB_FAULT_MATCH");
    if (m && *m) match = m;
    if (!fault) return;
    if (strcmp(fault, "enospc") == 0) mode = kEnospc;
    if (strcmp(fault, "eacces") == 0) mode = kEacces;
    if (strncmp(fault, "torn:", 5) == 0) {
        mode = kTorn;
        tornAfter = atoll(fault + 5);
    }
}

static int Matches(const char* path) {
    return path && strstr(path, match) != NULL;
}

static int FdMatches(int fd) {
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return 0;
    target[n] = '\0';
    return Matches(target);
}

// Decides how many of count bytes a write to fd may really write; -1 fails it with errno set.
static ssize_t Allowed(int fd, size_t count) {
    if (mode != kEnospc && mode != kTorn) return (ssize_t)count;
    if (!FdMatches(fd)) return (ssize_t)count;
    if (mode == kEnospc) {
        errno = ENOSPC;
        return -1;
    }
    if (written + (long long)count <= tornAfter) {
        written += (long long)count;
        return (ssize_t)count;
    }
    return (ssize_t)(tornAfter - written);  // the torn part; the caller kills after writing it
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* buf, size_t count) {
    const ssize_t n = Allowed(fd, count);
    if (n < 0) return -1;
    const ssize_t done = REAL(write)(fd, buf, (size_t)n);
    if ((size_t)n < count) kill(getpid(), SIGKILL);
    return done;
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    const ssize_t n = Allowed(fd, count);
    if (n < 0) return -1;
    const ssize_t done = REAL(pwrite)(fd, buf, (size_t)n, offset);
    if ((size_t)n < count) kill(getpid(), SIGKILL);
    return done;
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    const ssize_t n = Allowed(fd, count);
    if (n < 0) return -1;
    const ssize_t done = REAL(pwrite64)(fd, buf, (size_t)n, offset);
    if ((size_t)n < count) kill(getpid(), SIGKILL);
    return done;
}

int ftruncate(int fd, off_t length) {
    if (mode == kEnospc && FdMatches(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return REAL(ftruncate)(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    if (mode == kEnospc && FdMatches(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return REAL(ftruncate64)(fd, length);
}

int posix_fallocate(int fd, off_t offset, off_t len) {
    if (mode == kEnospc && FdMatches(fd)) return ENOSPC;
    return REAL(posix_fallocate)(fd, offset, len);
}

int posix_fallocate64(int fd, off64_t offset, off64_t len) {
    if (mode == kEnospc && FdMatches(fd)) return ENOSPC;
    return REAL(posix_fallocate64)(fd, offset, len);
}

int fallocate(int fd, int fmode, off_t offset, off_t len) {
    if (mode == kEnospc && FdMatches(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return REAL(fallocate)(fd, fmode, offset, len);
}

static int OpenWith(const char* name, const char* path, int flags, va_list args) {
    mode_t perms = 0;
    if (flags & (O_CREAT | O_TMPFILE)) perms = (mode_t)va_arg(args, int);
    if (mode == kEacces && Matches(path)) {
        errno = EACCES;
        return -1;
    }
    int (*real)(const char*, int, ...) = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, name);
    return real(path, flags, perms);
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = OpenWith("open", path, flags, args);
    va_end(args);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = OpenWith("open64", path, flags, args);
    va_end(args);
    return fd;
}
