/*
 * Gives the game's pictures, sounds and fonts the names under which their embedded classes are
 * looked up. Each value repeats its member's name after "Assets_", but the link is the text alone:
 * a changed string still compiles and shows only at run time that it names no class.
 */
#include "game/Assets.h"

// These strings are set up at program start, in no fixed order against other files, so another
// file's static initializer must not rely on them.
const std::string Assets::personImage = "Assets_personImage";
const std::string Assets::siteImage = "Assets_siteImage";
const std::string Assets::bloodSplatterImage = "Assets_bloodSplatterImage";
const std::string Assets::backdropImage = "Assets_backdropImage";
const std::string Assets::nextButtonImage = "Assets_nextButtonImage";
const std::string Assets::prevButtonImage = "Assets_prevButtonImage";
const std::string Assets::bulletImage = "Assets_bulletImage";
const std::string Assets::cycleImage = "Assets_cycleImage";
const std::string Assets::lightsImage = "Assets_lightsImage";
const std::string Assets::mute = "Assets_mute";

const std::string Assets::buttonDownSound = "Assets_buttonDownSound";
const std::string Assets::buttonUpSound = "Assets_buttonUpSound";
const std::string Assets::clickSound = "Assets_clickSound";
const std::string Assets::gunshotSound = "Assets_gunshotSound";
const std::string Assets::introSound = "Assets_introSound";
const std::string Assets::victorySound = "Assets_victorySound";
const std::string Assets::failureSound = "Assets_failureSound";
const std::string Assets::walkingMusic = "Assets_walkingMusic";
const std::string Assets::movieMusic = "Assets_movieMusic";
const std::string Assets::busMusic = "Assets_busMusic";
const std::string Assets::speechMusic = "Assets_speechMusic";
const std::string Assets::runningMusic = "Assets_runningMusic";

const std::string Assets::mainFont = "Assets_mainFont";
const std::string Assets::headFont = "Assets_headFont";
