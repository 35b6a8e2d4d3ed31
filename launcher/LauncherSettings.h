#pragma once

#include <string>

// The launcher's own settings, kept apart from the game's saved settings: whether the window
// was left in full screen. They live in varnholt/launcher.conf under the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config). Paths are the system's bytes, whatever their
// encoding. A missing, unreadable or damaged file gives the defaults; a file that cannot be
// written is left as it was. The file may be a link to a regular file, which is then written
// and the link kept; a link to anything else, or to nothing, is never written through.
class LauncherSettings {
 public:
  // The file's path, or empty when no absolute configuration folder can be found.
  static std::string path();

  static LauncherSettings load(const std::string& file = path());
  // True when the file was written in full. Folders it makes are private to the user
  // (mode 0700), whatever the file mode mask.
  bool save(const std::string& file = path()) const;

  bool fullScreen = false;
};
