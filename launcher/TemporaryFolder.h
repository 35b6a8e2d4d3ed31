#pragma once

#include <QString>

// The folder for this user's temporary files, resolved as the system resolves it: $TMPDIR
// when that names an absolute, existing folder this user may write in, else /tmp. Nothing of
// the launcher is ever made, or swept, anywhere else.
class TemporaryFolder {
 public:
  static QString path();
};
