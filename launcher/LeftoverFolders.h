#pragma once

#include <QString>

// Extraction folders left behind by runs of the launcher that were killed (SIGKILL, a crash,
// a power cut in a tmpfs-less setup). Each run names its folder PREFIX-PID-XXXXXX after its
// own process and holds an advisory lock on it while it lives, so a folder can be told to be
// abandoned without guessing.
class LeftoverFolders {
 public:
  // Takes the lock that marks `dir` as in use for as long as this process lives. Returns
  // false when the folder cannot be opened or locked.
  static bool hold(const QString& dir);

  // Removes, from `parent`, the folders named PREFIX-PID-XXXXXX that this user made, that
  // nobody holds and whose process has ended, when they hold nothing but the one file a run
  // extracts. Anything else (another user's, a running instance's, a folder with other
  // contents, a link) is left as it is. Returns how many were removed.
  static int removeAbandoned(const QString& parent, const QString& prefix);
};
