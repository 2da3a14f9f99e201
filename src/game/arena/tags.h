#pragma once
// The tags the arena's scene gives its objects and that the balls and coins tell their contacts
// apart by. "bbbb" and "cccc" are the names the scene has always used for the freeze and thaw
// sweeps: keep them.
#include <string_view>

namespace Tag {
inline constexpr std::string_view kEdge = "edge";  // the floor
inline constexpr std::string_view kBorderLeft = "border_left";
inline constexpr std::string_view kBorderRight = "border_right";
inline constexpr std::string_view kBullet = "bullet";
inline constexpr std::string_view kPlayer = "Player";               // the cannon
inline constexpr std::string_view kBallsDestroy = "balls_destroy";  // the clear-all sweep
inline constexpr std::string_view kFreeze = "bbbb";                 // deliberate name
inline constexpr std::string_view kUnfreeze = "cccc";               // deliberate name
}  // namespace Tag
