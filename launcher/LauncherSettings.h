#pragma once

#include <QString>

// The launcher's own settings, kept apart from the game's saved settings: whether the window
// was left in full screen. They live in varnholt/launcher.conf under the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config). A missing, unreadable or damaged file gives the
// defaults; a file that cannot be written is left as it was.
class LauncherSettings {
 public:
  // The file's path, or empty when no absolute configuration folder can be found.
  static QString path();

  static LauncherSettings load(const QString& file = path());
  // True when the file was written in full.
  bool save(const QString& file = path()) const;

  bool fullScreen = false;
};
