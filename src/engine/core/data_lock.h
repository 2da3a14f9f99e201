#pragma once
// An advisory lock on the player's data folder, held until the process ends, so that a second
// copy of the game cannot mix its saves into those of the first.
#include <filesystem>
#include <string>

namespace eng {

class DataLock {
  public:
    enum class Result { Held, HeldElsewhere, Unavailable };

    /// Locks the file "lock" in dir (created with mode 0600). HeldElsewhere when another process
    /// holds it; Unavailable when the lock file cannot be made (error says why), in which case
    /// the folder cannot take saves either.
    static Result Acquire(const std::filesystem::path& dir, std::string& error);
};

}  // namespace eng
