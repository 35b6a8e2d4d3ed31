#pragma once

#include <QString>

// The private folder (mode 0700, made fresh for this run inside the temporary folder and named
// after this process) that the content file is extracted to. It and everything in it are
// removed when the program ends, on every exit path, since the folder lives in a static that
// exit() also destroys; a run that is killed leaves it to the next start to remove.
class ExtractionFolder {
 public:
  // The folder, made on first use; empty when it cannot be made.
  static QString path();
  // The content file's path inside the folder, joined with the platform's separator; empty
  // when there is no folder.
  static QString filePath(const QString& name);
  // Removes the folder now (again at exit does no harm).
  static void remove();
};
