#pragma once
// The names of the operations the game's components answer by name (messages and scheduled
// calls) that the game's own code sends, used by the callers and the answering tables alike so
// the two cannot drift apart. Names sent only from data (buttons, animation events) stay in the
// tables. Some are spelt as the pool and the scenes have always spelt them: keep those as they
// are (see design/engine.md, "Deliberate misspellings").
#include <string_view>

namespace Message {
// Broadcast by the object pool to whatever it spawns or takes back; not every pooled object
// answers them.
inline constexpr std::string_view kSpwan = "Spwan";  // deliberate spelling
inline constexpr std::string_view kUnSpawn = "UnSpawn";
inline constexpr std::string_view kRotateState0 = "rotateState0";
inline constexpr std::string_view kRotateState1 = "rotateState1";
inline constexpr std::string_view kRotateState2 = "rotateState2";

// The bullet: its flight's time-out, and calling that time-out off.
inline constexpr std::string_view kBulletTimeOut = "Test";
inline constexpr std::string_view kStopInvoke = "StopInvoke";

inline constexpr std::string_view kDestroySelf = "DestroySelf";            // the coin
inline constexpr std::string_view kSetEnabled = "SetEnabled";              // UIButton's cool-down
inline constexpr std::string_view kCleanNoUseSource = "CleanNoUseSource";  // AudioMgr
inline constexpr std::string_view kRequestCredits = "RequestCredits";      // LoadingMgr
inline constexpr std::string_view kStartGame = "StartGame";                // GameManager
}  // namespace Message
