#pragma once
// What the command line can ask of the arena: the autoplay bot and prepared situations for
// measurements.
#include <string>

/// Lets the bot play (adds it to the world's frame). A store that has never been to the home
/// screen gets its level 1 first, as the home screen would give it.
void StartAutoplay();
/// Prepares the named situation in a temporary store of its own (the player's saves are not
/// touched). Known: "busy" (balls: how many it keeps in play; 0 for its own number) and
/// "skills" and "dusk" (the dusk background and the pink cannon worn). False (logged) for an
/// unknown name.
bool PrepareScenario(const std::string& name, int balls = 0);
