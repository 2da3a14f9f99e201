#pragma once
// Opening the game's own files only when they are regular files: a FIFO put in their place would
// block the start for ever (its open or its first read waits for a writer), a device would be
// written to. Anything but a regular file is refused and treated as missing.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

/// open(2) of file with flags (O_CLOEXEC is added), without blocking on a FIFO. -1 when it
/// cannot be opened (errno set; refused empty) or is no regular file (closed again; refused
/// says what it is, as "<file> is a FIFO, not a regular file").
int OpenRegularFile(const std::filesystem::path& file, int flags, mode_t mode,
                    std::string& refused);
/// Empty when file is missing or a regular file (symbolic links followed); else what it is, as
/// OpenRegularFile says it.
std::string NotRegularFile(const std::filesystem::path& file);
/// Cuts a file of lines that does not end in a newline back to its last whole line (the rest of
/// a line torn by a crash or a full disk). The bytes cut off, or nullopt when it failed.
std::optional<uintmax_t> CutTornLastLine(int fd);

}  // namespace eng
