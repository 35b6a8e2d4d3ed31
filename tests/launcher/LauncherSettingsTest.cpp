// The launcher's own settings file: where it lives, and what a damaged one gives.

#include "launcher/LauncherSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

// Sets environment variables for the life of the object and puts them back after.
class Environment {
 public:
  void set(const char* name, const QByteArray& value) {
    saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    qputenv(name, value);
  }
  void unset(const char* name) {
    saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    qunsetenv(name);
  }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      it->wasSet ? qputenv(it->name, it->value) : qunsetenv(it->name);
  }

 private:
  struct Saved {
    const char* name;
    QByteArray value;
    bool wasSet;
  };
  std::vector<Saved> saved_;
};

TEST(LauncherSettings, LivesUnderTheConfigurationFolderOnlyWhenThatIsAbsolute) {
  struct Case {
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/cfg", "/home/ann", "/cfg/varnholt/launcher.conf"},
      {nullptr, "/home/ann", "/home/ann/.config/varnholt/launcher.conf"},
      {"", "/home/ann/", "/home/ann/.config/varnholt/launcher.conf"},
      {"relative/cfg", "/home/ann", "/home/ann/.config/varnholt/launcher.conf"},
      {nullptr, "", ""},
      {nullptr, "somewhere", ""},
      {nullptr, "/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.xdg ? c.xdg : "(unset)") << " " << c.home);
    Environment env;
    c.xdg ? env.set("XDG_CONFIG_HOME", c.xdg) : env.unset("XDG_CONFIG_HOME");
    env.set("HOME", c.home);
    EXPECT_EQ(LauncherSettings::path().toStdString(), c.expected);
  }
}

TEST(LauncherSettings, WhatTheFileHoldsDecides) {
  QTemporaryDir dir;
  const QString file = dir.filePath("launcher.conf");
  struct Case {
    const char* what;
    std::function<void()> make;
    bool fullScreen;
  };
  const auto write = [file](const QByteArray& bytes) {
    return [file, bytes] {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(bytes);
    };
  };
  const Case cases[] = {
      {"no file", [file] { QFile::remove(file); }, false},
      {"on", write("fullscreen=true\n"), true},
      {"off", write("fullscreen=false\n"), false},
      {"spaced, among other lines", write("# mine\n\n  fullscreen =  true \r\nother=1\n"), true},
      {"a word it does not write", write("fullscreen=yes\n"), false},
      {"no line end, then cut short", write("fullscreen=tr"), false},
      {"binary rubbish",
       write(QByteArray("\0\xff\xfe=\x01"
                        "fullscreen",
                        15)),
       false},
      {"far too long", write("fullscreen=true\n" + QByteArray(10000, 'x')), false},
      {"a folder in its place",
       [file] {
         QFile::remove(file);
         QDir().mkpath(file);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_EQ(LauncherSettings::load(file).fullScreen, c.fullScreen);
  }
}

TEST(LauncherSettings, SavesWhatItLoadsAndMakesItsFolder) {
  QTemporaryDir dir;
  const QString file = dir.filePath("config/varnholt/launcher.conf");
  for (bool on : {true, false}) {
    LauncherSettings settings;
    settings.fullScreen = on;
    ASSERT_TRUE(settings.save(file));
    EXPECT_EQ(LauncherSettings::load(file).fullScreen, on);
  }
  LauncherSettings on;
  on.fullScreen = true;
  EXPECT_FALSE(on.save(""));
  EXPECT_FALSE(on.save("/proc/self/fdinfo/varnholt/launcher.conf"));
}

}  // namespace
