#pragma once
// What the level-pass screens share: going on to the next level, with the rating prompt coming
// first on the first pass of the day while the player has never answered it.
namespace LevelPass {

/// The arena's level generator leaves the passed level for the next (logged when no arena runs).
void NextLevel();

/// Going on after a pass: when both rating flags are up, clears today's and opens the rating
/// view (which leads to the next level when done); otherwise the next level at once.
void GoOn();

}  // namespace LevelPass
