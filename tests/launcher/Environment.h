/*
 * Records the old value, or its absence, before each change and undoes the records from last to
 * first, so a variable changed twice gets its first value back.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

// Sets environment variables for the life of the object and puts them back after.
class Environment {
 public:
  Environment() = default;
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  void set(const char* name, const QByteArray& value) {
    save(name);
    qputenv(name, value);
  }
  void unset(const char* name) {
    save(name);
    qunsetenv(name);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      it->wasSet ? qputenv(it->name, it->value) : qunsetenv(it->name);
  }

 private:
  void save(const char* name) {
    saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
  }
  struct Saved {
    // Only the pointer is kept, so the name must outlive this object, as a literal does.
    const char* name;
    QByteArray value;
    bool wasSet;
  };
  std::vector<Saved> saved_;
};
