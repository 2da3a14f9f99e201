#pragma once
// Unlock states of backgrounds and cannons, saved as the integers 0 and 1.

enum class EBackGroundState { Locked = 0, UnLocked = 1 };
enum class ECannonState { Locked = 0, UnLocked = 1 };
