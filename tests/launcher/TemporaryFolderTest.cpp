// Where the launcher's temporary folder is: $TMPDIR only when the system would use it.

#include "launcher/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <optional>
#include <vector>

#include "tests/launcher/Environment.h"

namespace {

// A value that fails any condition gives "/tmp". An accepted one is returned as written, apart
// from slashes at its end.
TEST(TemporaryFolder, IsTmpdirOnlyWhenThatIsAnAbsoluteWritableFolder) {
  QTemporaryDir dir;
  const QByteArray base = QFile::encodeName(dir.path());
  ASSERT_TRUE(QDir().mkpath(dir.filePath("real")));
  ASSERT_TRUE(QFile::link(dir.filePath("real"), dir.filePath("linked")));
  // "gone" is not created, so it serves both as the missing folder and as the target of the
  // dangling link.
  ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("dangling")));
  QFile file(dir.filePath("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A lone 0xE9 byte is not valid UTF-8, so the folder is made with the system call. It is real
  // and writable, yet "/tmp" is expected for it.
  const QByteArray latin1 = base + "/caf\xe9";
  ASSERT_EQ(::mkdir(latin1.constData(), 0700), 0);
  struct Case {
    const char* what;
    // Keeps an unset variable apart from one set to an empty value.
    std::optional<QByteArray> tmpdir;  // none: unset
    QByteArray expected;
  };
  // The link case expects the link's own path, not that of the folder behind it.
  std::vector<Case> cases = {
      {"unset", std::nullopt, "/tmp"},
      {"empty", QByteArray(""), "/tmp"},
      {"a folder", base + "/real", base + "/real"},
      {"with a slash at the end", base + "/real//", base + "/real"},
      {"a link to a folder", base + "/linked", base + "/linked"},
      {"missing", base + "/gone", "/tmp"},
      {"a dangling link", base + "/dangling", "/tmp"},
      {"relative", QByteArray("real"), "/tmp"},
      {"a file", base + "/file", "/tmp"},
      {"a name that is not UTF-8", latin1, "/tmp"},
  };
  // A folder without write permission still lets a superuser write.
  if (::geteuid() != 0) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("locked")));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("locked"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    cases.push_back({"not writable", base + "/locked", "/tmp"});
  }
  // The current folder belongs to the whole process, so it is remembered here and restored before
  // the temporary folder is deleted.
  const QDir original(QDir::currentPath());
  QDir::setCurrent(dir.path());  // so that the relative name names a real folder
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Environment env;
    c.tmpdir ? env.set("TMPDIR", *c.tmpdir) : env.unset("TMPDIR");
    // Compared as file system bytes, the form in which the cases are written.
    EXPECT_EQ(QFile::encodeName(TemporaryFolder::path()), c.expected);
  }
  QDir::setCurrent(original.path());
  std::filesystem::remove_all(latin1.toStdString());  // a name Qt cannot carry
}

}  // namespace
