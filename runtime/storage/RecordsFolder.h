#pragma once

#include <optional>
#include <string>

namespace rt {

// Where the user's saved records go: "varnholt/shared" in the user's data folder, found by
// the XDG rules. The desktop shell and the headless runner work it out and hand it to
// SharedObject::setDirectory; the core itself never looks at the environment.
class RecordsFolder {
 public:
  // What the data folder is found from; none for a variable that is unset.
  struct Sources {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    // The account's home in the password database.
    std::optional<std::string> accountHome;
  };

  // XDG_DATA_HOME when it is absolute (a relative one is ignored), else ".local/share" in
  // HOME when that is absolute, else in the account's home when that is; none when no
  // absolute folder is left.
  static std::optional<std::string> resolve(const Sources& sources);

  // The sources as this process sees them.
  static Sources ofThisProcess();

  // resolve(ofThisProcess()), or "" (nothing is saved) with one line on the standard error
  // saying so.
  static std::string forThisUser();
};

}  // namespace rt
