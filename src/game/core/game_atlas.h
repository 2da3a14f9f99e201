/*
 * Lets a screen name its atlas by its own constant even where it shares the sprites of another.
 * The last six constants are aliases: Guide and Setting follow Common, Login follows Loading,
 * Settlement follows Lottery, Redeem follows Shop and UserProfile follows Rank. Changing one of
 * those base names therefore moves its aliases too.
 */
#pragma once
// The names of the game's sprite atlases under "UI/Atlas/"; several screens share one.
#include <string_view>

namespace GameAtlas {

inline constexpr std::string_view Common = "Common";
inline constexpr std::string_view Category = "Category";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view Lottery = "Lottery";
inline constexpr std::string_view Main = "Main";
inline constexpr std::string_view QuizView = "QuizView";
inline constexpr std::string_view Rank = "Rank";
inline constexpr std::string_view RankUp = "RankUp";
inline constexpr std::string_view Shop = "Shop";
inline constexpr std::string_view TreasureReward = "TreasureReward";
inline constexpr std::string_view Guide = Common;
inline constexpr std::string_view Setting = Common;
inline constexpr std::string_view Login = Loading;
inline constexpr std::string_view Settlement = Lottery;
inline constexpr std::string_view Redeem = Shop;
inline constexpr std::string_view UserProfile = Rank;

}  // namespace GameAtlas
