#pragma once

#include <string>

// The game's media by embedded class name: one handle per picture and per sound, as the
// engine takes them (OrbSprite::loadGraphic, OrbG::play), and the names of the two font
// classes. Texts choose their fonts by the embedded names "HEAD" and "MAIN" instead.
class Assets {
 public:
  Assets() = delete;

  static const std::string personImage;
  static const std::string siteImage;
  static const std::string bloodSplatterImage;
  static const std::string backdropImage;
  static const std::string nextButtonImage;
  static const std::string prevButtonImage;
  static const std::string bulletImage;
  static const std::string cycleImage;
  static const std::string lightsImage;
  static const std::string mute;

  static const std::string buttonDownSound;
  static const std::string buttonUpSound;
  static const std::string clickSound;
  static const std::string gunshotSound;
  static const std::string introSound;
  static const std::string victorySound;
  static const std::string failureSound;
  static const std::string walkingMusic;
  static const std::string movieMusic;
  static const std::string busMusic;
  static const std::string speechMusic;
  static const std::string runningMusic;

  static const std::string mainFont;
  static const std::string headFont;
};
