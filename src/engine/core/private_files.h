#pragma once
// The files and folders the game makes (saves, log, lock, screenshots, reports) are its user's
// alone: once Enable has run, the process creates files with mode 0600 and folders with 0700 at
// most (umask 077). Programs it starts get the user's own umask back.
#include <sys/types.h>

#include <filesystem>

namespace eng::PrivateFiles {

/// Sets the umask to 077; call once at start, before anything is created.
void Enable();
/// The umask the process had before Enable (the current one if Enable has not run).
mode_t UserUmask();
/// Takes group and other access from the regular files directly in dir (those an older version
/// made with wider modes: the save, the log, the lock, a damaged save set aside). Links are not
/// followed. How many were narrowed.
int NarrowFiles(const std::filesystem::path& dir);

}  // namespace eng::PrivateFiles
