// The generator's families of output; each writes its files through the ArtOutput.
#pragma once

#include <string>

namespace artgen {

class ArtOutput;
class Fonts;
class Track;

/// Balls, ice, snow, explosion frames, particle and coin.
void generateArena(ArtOutput& out);
/// The shapes that tell the four balls apart without colour (Balls/mark_0..3).
void generateBallMarks(ArtOutput& out);
/// Eight cannons and their bullets.
void generateCannons(ArtOutput& out);
/// The four backgrounds, their shop thumbnails and the loading-screen background.
void generateSkins(ArtOutput& out);
/// Panels, buttons, bars, boxes, spinner, toast, mask, switch, glow, logo and UI/slices.json.
void generateUi(ArtOutput& out, const Fonts& fonts);
/// The upgrade panel's tab bars and the skill buttons' pictures.
void generatePanelArt(ArtOutput& out);
/// The white glyph icons and the coloured reward icons.
void generateIcons(ArtOutput& out, const Fonts& fonts);
/// The desktop settings' glyphs: music and effects (on and off), fullscreen, fewer flashes.
void generateSettingIcons(ArtOutput& out);
/// The cash-reward pictures: the cash stack, the slot machine and its reel symbols.
void generateRewardArt(ArtOutput& out, const Fonts& fonts);
/// The application icon at every hicolor size, as hicolor/NxN/apps/orbstrike.png.
void generateAppIcons(ArtOutput& out, const Fonts& fonts);
/// The application icon for the window's title bar and task switcher (UI/app_icon.png).
void generateWindowIcon(ArtOutput& out, const Fonts& fonts);
/// Every sound effect and the music loops.
void generateSounds(ArtOutput& out);
/// The arena's families: hit ticks, split pops, the rising coin chimes, skills and warning.
void generateArenaSounds(ArtOutput& out);
/// Purchase, "not enough coins", the lucky spin's reels and stop, the revive.
void generateScreenSounds(ArtOutput& out);
/// The arena and home music loops (Ogg Vorbis).
void generateMusic(ArtOutput& out);
/// The coin's two-bell chime, `semitones` above coin.wav (its rising pickups use the same).
Track coinChime(double semitones);
/// Fades the end, scales to `peak` and writes Audio/<name>.wav.
void saveEffect(ArtOutput& out, const std::string& name, Track& t, double peak);

}  // namespace artgen
