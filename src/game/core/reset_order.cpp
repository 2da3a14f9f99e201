// The order of the game's resets within each stage (see engine/core/process_state.h): from the
// top folder down, so that what a reset may still use (a model, the saves, the settings) goes
// after it. A reset registered under a name missing here runs last in its stage and is logged.
#include "engine/core/process_state.h"

ORB_DECLARE_RESET_ORDER(1,
                        // Observers: they let go of the world's objects while those still live.
                        "AutoplayBot", "AutoplayDialogs", "AutoplayScreens", "AutoplaySpending",
                        "AutoplayShops", "Tour", "NumberOverlapCheck", "SplashView", "ViewShake",
                        "UIMgr", "GameToPlatform message shower",
                        // Objects.
                        "HudFade",
                        // State.
                        "PageLinks", "GameManager", "GameModel", "NumberDepth", "ScreenshotKey",
                        "GameToPlatform", "Utils", "SoundFx", "TimeMgr", "PlayerPrefsMgr",
                        "ConfigMgr", "RunStats", "DesktopPrefs",
                        // Services.
                        "ConfigMgr key setting", "KeySettings");
