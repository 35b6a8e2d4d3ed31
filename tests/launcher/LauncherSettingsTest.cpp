// The launcher's own settings file: where it lives, what a damaged one gives, and what it
// may be written through.

#include "launcher/LauncherSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>

#include "tests/launcher/Environment.h"

namespace {

// An absolute XDG_CONFIG_HOME wins; otherwise the path is built from HOME plus "/.config", and
// without a usable HOME it is empty.
TEST(LauncherSettings, LivesUnderTheConfigurationFolderOnlyWhenThatIsAbsolute) {
  struct Case {
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
  };
  // Unset, empty and relative XDG values all fall back to HOME. A slash at the end of HOME is not
  // doubled: "/home/ann/" gives "/home/ann/.config/...". The root folder is refused as a home,
  // however many slashes spell it.
  const Case cases[] = {
      {"/cfg", "/home/ann", "/cfg/varnholt/launcher.conf"},
      {nullptr, "/home/ann", "/home/ann/.config/varnholt/launcher.conf"},
      {"", "/home/ann/", "/home/ann/.config/varnholt/launcher.conf"},
      {"relative/cfg", "/home/ann", "/home/ann/.config/varnholt/launcher.conf"},
      {nullptr, "", ""},
      {nullptr, "somewhere", ""},
      {nullptr, "/", ""},
      {nullptr, "//", ""},
      // Bytes that are not UTF-8 are the name as it stands.
      {nullptr, "/home/caf\xe9", "/home/caf\xe9/.config/varnholt/launcher.conf"},
      {"/cfg/\xff\xfe", "/home/ann", "/cfg/\xff\xfe/varnholt/launcher.conf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.xdg ? c.xdg : "(unset)") << " " << c.home);
    Environment env;
    // Null cannot be passed on as a value, so it selects unset(), which keeps "unset" and "set but
    // empty" separate cases.
    c.xdg ? env.set("XDG_CONFIG_HOME", c.xdg) : env.unset("XDG_CONFIG_HOME");
    env.set("HOME", c.home);
    EXPECT_EQ(LauncherSettings::path(), c.expected);
  }
}

// All cases share one path and run in table order, each putting its own state there before load()
// reads it. The folder comes last because the writing cases could not open a folder as a file.
TEST(LauncherSettings, WhatTheFileHoldsDecides) {
  QTemporaryDir dir;
  const QString file = dir.filePath("launcher.conf");
  const std::string name = QFile::encodeName(file).toStdString();
  struct Case {
    const char* what;
    std::function<void()> make;
    bool fullScreen;
  };
  // Gives back a function, so the bytes are written when the case runs and not while the table is
  // built. Truncating drops the previous case's content. A failed ASSERT leaves just the inner
  // function, and the case's check still runs.
  const auto write = [file](const QByteArray& bytes) {
    return [file, bytes] {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(bytes);
    };
  };
  // The rubbish has an explicit length of 15 (5 bytes and the 10 letters of "fullscreen") because
  // its first byte is a zero that would end a plain string. Its literal is split so that the "f"
  // is not read as another hex digit of \x01. The far too long file is refused even though its
  // first line is valid.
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
         // A folder cannot be made while a regular file holds the name.
         QFile::remove(file);
         QDir().mkpath(file);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_EQ(LauncherSettings::load(name).fullScreen, c.fullScreen);
  }
}

std::string bytes(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// Sets the file mode mask for the life of the object.
class Umask {
 public:
  // umask() returns the mask it replaces, which is the value the destructor puts back. The mask
  // belongs to the whole process, so objects of this class must end in reverse order of creation,
  // as scopes ensure.
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

// The home does not exist yet, so the first save has to create it and both folders below it.
TEST(LauncherSettings, SavesWhatItLoadsInPrivateFoldersItMakes) {
  QTemporaryDir dir;
  // A home whose name is not UTF-8, under a mask that would leave the folders unusable.
  const std::string home = bytes(dir.path()) + "/caf\xe9";
  Environment env;
  env.unset("XDG_CONFIG_HOME");
  env.set("HOME", QByteArray::fromStdString(home));
  const std::string file = LauncherSettings::path();
  ASSERT_EQ(file, home + "/.config/varnholt/launcher.conf");
  {
    // This mask strips every permission bit from a newly made folder, so a mode given at creation
    // alone would come out as 0. The block ends before the checks to restore the mask.
    const Umask everything(0777);
    // True comes first because false is also what a missing file gives. The second round then has
    // to replace an existing file.
    for (bool on : {true, false}) {
      LauncherSettings settings;
      settings.fullScreen = on;
      ASSERT_TRUE(settings.save());
      EXPECT_EQ(LauncherSettings::load().fullScreen, on);
    }
  }
  for (const std::string& folder : {home, home + "/.config", home + "/.config/varnholt"}) {
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
    // 07777 keeps the set-id and sticky bits in the comparison as well, so the mode must be
    // exactly 0700.
    EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
  }
  // Not beside the home under a name made of the bytes read as text.
  EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromUtf8("caf\xef\xbf\xbd"))));
  std::filesystem::remove_all(home);  // a name Qt cannot carry

  // An empty path, a relative one, and one whose folders cannot be created must each make save()
  // report failure.
  LauncherSettings on;
  on.fullScreen = true;
  EXPECT_FALSE(on.save(""));
  EXPECT_FALSE(on.save("launcher.conf"));
  EXPECT_FALSE(on.save("/proc/self/fdinfo/varnholt/launcher.conf"));
}

TEST(LauncherSettings, WritesThroughALinkOnlyToARegularFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("launcher.conf");
  const QString target = dir.filePath("target");
  struct Case {
    const char* what;
    std::function<void()> makeTarget;
    bool saved;
  };
  // The last case makes no target, so its link dangles.
  const Case cases[] = {
      {"a regular file",
       [&] {
         QFile f(target);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
       },
       true},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(bytes(target).c_str(), 0600), 0); }, false},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(target)); }, false},
      {"nothing", [] {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.makeTarget();
    ASSERT_TRUE(QFile::link(target, file));
    // Zeroed so that a failed lstat() leaves st_mode at 0, which marks "no target" in the check
    // below.
    struct stat before {};
    ::lstat(bytes(target).c_str(), &before);
    LauncherSettings on;
    on.fullScreen = true;
    EXPECT_EQ(on.save(bytes(file)), c.saved);
    // Where the save was refused, loading gives the default, false, so one expected value serves
    // both checks. For the pipe, load() must also return without waiting for a writer.
    EXPECT_EQ(LauncherSettings::load(bytes(file)).fullScreen, c.saved);
    // The link stays; its target is written only when it was a regular file.
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    struct stat after {};
    const bool exists = ::lstat(bytes(target).c_str(), &after) == 0;
    // For the dangling link both sides are false: saving must not create the missing target.
    EXPECT_EQ(exists, c.saved || before.st_mode != 0);
    if (exists) {
      EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    }
    // The next case needs both names free. Removing the link leaves its target alone; remove()
    // then deletes a file or pipe, and rmdir() the folder.
    QFile::remove(file);
    QFile::remove(target);
    QDir().rmdir(target);
  }
}

}  // namespace
