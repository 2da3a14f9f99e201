#pragma once
// Which dialog a passed level opens, and the chapter start of the next level, for the level
// generator. The cash-reward screens (the reward and lucky spin dialogs, the chapter start) are
// looked up by name: until they exist, the plain level-pass dialog and the plain level start
// stand in for them, with a log line.
namespace LevelPassDialogs {

/// Opens the level-pass dialog for the saved level: the plain one with the cash-reward
/// programme off; with it on the lucky spin on multiples of 3, else the reward dialog.
void OpenPassDialog(int savedLevel);

/// Opens the chapter-start dialog; false when there is none (the caller starts the level).
bool OpenChapterStart();

}  // namespace LevelPassDialogs
