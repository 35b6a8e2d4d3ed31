// Saved records: what goes in comes back, and a bad store never costs the stored file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

#include "runtime/storage/SharedObject.h"
#include "runtime/storage/StorageError.h"

namespace rt {
namespace {

// A file that cannot be opened gives "<missing>" rather than empty bytes, so a comparison tells a
// lost file from an emptied one.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces whatever the file held. The file closes on return, so the bytes are written out before
// the caller's next step.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Whether `action` raises StorageError when run by a user whom file permissions bind: this
// user, or, for the superuser, a child process that has become "nobody".
bool raisesForAnOrdinaryUser(const std::function<void()>& action) {
  auto raises = [&] {
    try {
      action();
    } catch (const StorageError&) {
      return true;
    }
    return false;
  };
  // File permissions do not bind the superuser, so running the action as root would show no
  // failure at all.
  if (geteuid() != 0) return raises();
  const pid_t child = fork();
  // The child works on a copy of this process's memory: what the action changes in a record is not
  // seen here, only the exit status is. _exit skips destructors and exit handlers, so the child
  // does not delete the fixture's folder.
  if (child == 0) {
    // The group goes first: once the user is no longer root, the process may not change its group.
    const bool ok = setgid(65534) == 0 && setuid(65534) == 0;
    _exit(ok && raises() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Exit code 0 means StorageError was raised. A failed change of user or a death by signal counts
  // as false, so neither can pass for the expected error.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Limits the size of the files this process writes while alive.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process at the limit. Ignored, it lets the write fail with
    // EFBIG, which the code under test can report.
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. With the hard limit as it was, an ordinary user can raise it
    // again in the destructor.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// The records' directory is one setting shared by the whole process, so each test points it at a
// temporary folder of its own and clears it afterwards.
class SharedObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { SharedObject::setDirectory(folder.path().toStdString()); }
  void TearDown() override { SharedObject::setDirectory(""); }
  QString file(const QString& name) const { return folder.filePath(name + ".json"); }
  // Saves a record of the volume and gives the stored file.
  QByteArray storeVolume(double volume) {
    auto record = SharedObject::getLocal("orbwick");
    record->data["sound"]["volume"] = volume;
    record->flush();
    return readAll(file("orbwick"));
  }

  // Made before SetUp and removed with its contents after TearDown, so the directory setting never
  // names a folder that is already gone.
  QTemporaryDir folder;
};

TEST_F(SharedObjectTest, RoundTripKeepsEveryKindOfValueExactly) {
  // Volumes as the sound keys leave them: the doubles must come back bit for bit.
  const std::vector<double> volumes = {0.30000000000000004, 2.7755575615628914e-17,
                                       0.9999999999999999, 0, -1.5e300};
  {
    // The block matters: a handle still alive would be shared by the next getLocal, and the values
    // would come from memory instead of the file.
    auto record = SharedObject::getLocal("orbwick");
    EXPECT_TRUE(record->data.members().empty());
    Value& sound = record->data["sound"];
    sound["mute"] = true;
    sound["volume"] = volumes[0];
    for (size_t i = 0; i < volumes.size(); ++i)
      record->data["list"][std::to_string(i)] = volumes[i];
    // Covers text beyond ASCII as well as a quote and a newline, both of which JSON must escape.
    record->data["name"] = "Ünïcödé \"quoted\"\n";
    record->data["nothing"] = Value();
    EXPECT_EQ(record->flush(), SharedObject::FlushStatus::Flushed);
  }
  auto again = SharedObject::getLocal("orbwick");
  const Value& data = again->data;
  // Stops the test if loading lost the data, since the lines below dereference what find returns
  // without checking it.
  ASSERT_TRUE(data.has("sound"));
  EXPECT_EQ(data.find("sound")->find("mute")->toBoolean(), true);
  for (size_t i = 0; i < volumes.size(); ++i)
    EXPECT_EQ(data.find("list")->find(std::to_string(i))->toNumber(), volumes[i]);
  EXPECT_EQ(data.find("name")->toString(), "Ünïcödé \"quoted\"\n");
  // A stored null is a member that exists: find gives a value that is null, whereas "missing" is
  // not there at all.
  EXPECT_TRUE(data.find("nothing")->isNull());
  EXPECT_FALSE(data.has("missing"));
}

TEST_F(SharedObjectTest, HandlesOfOneNameShareTheRecordWhileAlive) {
  auto a = SharedObject::getLocal("orbwick");
  auto b = SharedObject::getLocal("orbwick");
  a->data["sound"]["mute"] = true;
  // Compares the handles themselves, so two records with equal contents would not pass.
  EXPECT_EQ(a, b);
  EXPECT_NE(SharedObject::getLocal("other"), a);
}

// An empty directory means no storage: the path is empty, yet handles of one name still share a
// record. The last check looks in the folder set before, where a stray write would show.
TEST_F(SharedObjectTest, WithoutAFolderRecordsLiveInMemoryAndFlushingRaises) {
  SharedObject::setDirectory("");
  auto record = SharedObject::getLocal("orbwick");
  EXPECT_EQ(record->path(), "");
  record->data["sound"]["volume"] = 0.25;
  EXPECT_EQ(SharedObject::getLocal("orbwick"), record);
  EXPECT_THROW(record->flush(), StorageError);
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(SharedObjectTest, ALinkedFileHasItsTargetReplacedAndTheLinkKept) {
  // As when the records' folder holds a link into a synced folder elsewhere.
  ASSERT_TRUE(QDir(folder.path()).mkpath("elsewhere/deeper"));
  writeAll(folder.filePath("elsewhere/deeper/settings.json"), "{}");
  // A mode other than the 0600 of a newly made record file, so the later check shows that the
  // replacement takes over the target's mode.
  chmod(folder.filePath("elsewhere/deeper/settings.json").toUtf8().constData(), 0640);
  // The target is relative, so it must be resolved from the folder of the link and not from the
  // current folder of the process.
  ASSERT_EQ(symlink("elsewhere/deeper/settings.json", file("orbwick").toUtf8().constData()), 0);
  auto record = SharedObject::getLocal("orbwick");
  record->data["sound"]["volume"] = 0.75;
  EXPECT_EQ(record->flush(), SharedObject::FlushStatus::Flushed);

  // lstat describes the link itself, while stat further down follows it to the target.
  struct stat link {};
  ASSERT_EQ(lstat(file("orbwick").toUtf8().constData(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_TRUE(readAll(folder.filePath("elsewhere/deeper/settings.json")).contains("0.75"));
  struct stat target {};
  ASSERT_EQ(stat(folder.filePath("elsewhere/deeper/settings.json").toUtf8().constData(), &target),
            0);
  EXPECT_EQ(target.st_mode & 0777, 0640u);
  // A temporary left beside the target would show up in this listing.
  EXPECT_EQ(QDir(folder.filePath("elsewhere/deeper")).entryList(QDir::Files),
            QStringList{"settings.json"});
}

// A link is followed only to a regular file that is there: saving through any other never
// makes or replaces a file where it points.
TEST_F(SharedObjectTest, ALinkThatLeadsToNoRegularFileIsNotWrittenThrough) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("outside"));
  ASSERT_EQ(mkfifo(folder.filePath("fifo").toUtf8().constData(), 0600), 0);
  // This link points to itself, so following it never ends at a file.
  ASSERT_EQ(symlink("loop.json", folder.filePath("loop.json").toUtf8().constData()), 0);
  // In order: a missing hidden file, a missing file by absolute path, a file in a missing folder,
  // a pipe, a link loop and a device.
  const std::vector<std::string> targets = {
      "outside/.profile", folder.filePath("outside/x.json").toStdString(),
      "gone/x.json",      "fifo",
      "loop.json",        "/dev/null"};
  // System brings in pipes and broken links, Hidden brings in names such as ".profile"; without
  // them a file made by mistake could go unnoticed.
  const auto listing = [&] {
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden) +
           QDir(folder.filePath("outside")).entryList(QDir::AllEntries | QDir::Hidden);
  };
  const QStringList before = listing();
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    ASSERT_EQ(symlink(target.c_str(), file("linked").toUtf8().constData()), 0);
    // The error may come from loading or from flushing, so both are inside the checked block.
    EXPECT_THROW(
        {
          auto record = SharedObject::getLocal("linked");
          record->data["sound"]["volume"] = 0.5;
          record->flush();
        },
        StorageError);
    struct stat link {};
    ASSERT_EQ(lstat(file("linked").toUtf8().constData(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    // Removes the link and not its target, which frees the name for the next pass and brings the
    // listing back to its first state.
    QFile::remove(file("linked"));
    EXPECT_EQ(listing(), before);
  }
}

// Folders are made for their owner alone and files stay readable to them, whatever the mask.
TEST_F(SharedObjectTest, MadeFoldersAreTheOwnersAloneWhateverTheMask) {
  const QString records = folder.filePath("home/.local/share/varnholt/shared");
  SharedObject::setDirectory(records.toStdString());
  // 0750 is neither the 0700 of a made folder nor a default, so the check below shows that a
  // folder already there keeps its mode.
  chmod(folder.path().toUtf8().constData(), 0750);
  // This mask strips every permission bit at creation, so a mode merely passed to mkdir or open
  // would end up as 0. It holds for the whole process and is put back before the checks.
  const mode_t before = umask(0777);
  {
    auto record = SharedObject::getLocal("orbwick");
    record->data["sound"]["volume"] = 0.5;
    record->flush();
  }
  umask(before);
  // 07777 also covers the set-id and sticky bits, so an extra one would fail the comparison.
  const auto modeOf = [](const QString& path) {
    struct stat info {};
    stat(path.toUtf8().constData(), &info);
    return info.st_mode & 07777;
  };
  EXPECT_EQ(modeOf(folder.path()), 0750u);
  // Walks up from "shared" through "varnholt", "share" and ".local" to "home", and stops before
  // the temporary folder.
  for (QString made = records; made != folder.path(); made = QFileInfo(made).path())
    EXPECT_EQ(modeOf(made), 0700u) << made.toStdString();
  EXPECT_EQ(modeOf(records + "/orbwick.json"), 0600u);
  EXPECT_EQ(SharedObject::getLocal("orbwick")->data.find("sound")->find("volume")->toNumber(), 0.5);
}

// Temporaries of saves that were killed go with the next save; a live writer's temporary and
// anything that only looks like one stay.
TEST_F(SharedObjectTest, ASaveRemovesTheTemporariesKilledSavesLeft) {
  // A temporary is the record's file name, a dot, six letters or digits, and ".tmp".
  const QStringList leftovers = {"orbwick.json.aB3dE9.tmp", "orbwick.json.000000.tmp"};
  // Each name fails on one point: no such ending, five characters instead of six, a trailing "~",
  // another record's name, a "-" among the six, and last a proper name whose file is locked.
  const QStringList kept = {"orbwick.json.backup",      "orbwick.json.aB3dE.tmp",
                            "orbwick.json.aB3dE9.tmp~", "other.json.aB3dE9.tmp",
                            "orbwick.json.a-3dE9.tmp",  "orbwick.json.LiVe01.tmp"};
  for (const QString& name : leftovers + kept) writeAll(folder.filePath(name), "{}");
  // A writer still at work holds its temporary locked.
  const int live = open(folder.filePath("orbwick.json.LiVe01.tmp").toUtf8().constData(), O_RDONLY);
  // A flock belongs to the opened file and not to the process, so a save in this same process is
  // also refused the lock when it opens the file anew.
  ASSERT_EQ(flock(live, LOCK_EX), 0);
  // This folder and the link below have names that match the pattern, but only regular files are
  // to be removed.
  ASSERT_TRUE(QDir(folder.path()).mkdir("orbwick.json.Fo1der.tmp"));
  ASSERT_EQ(symlink("orbwick.json.backup",
                    folder.filePath("orbwick.json.L1nk00.tmp").toUtf8().constData()),
            0);
  auto record = SharedObject::getLocal("orbwick");
  record->data["sound"]["volume"] = 0.5;
  record->flush();
  // Closing drops the lock, so it must wait until the save is over.
  close(live);
  QStringList expected = kept;
  expected << "orbwick.json"
           << "orbwick.json.Fo1der.tmp"
           << "orbwick.json.L1nk00.tmp";
  expected.sort();
  EXPECT_EQ(QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            expected);
}

TEST_F(SharedObjectTest, ARecordItCouldNotReadBackIsNotSaved) {
  const QByteArray stored = storeVolume(0.25);
  // 200 levels deep, 25000 small members: some 400 kB of compact text, past what the reader
  // takes (16 MiB) once every line carries its indent.
  auto record = SharedObject::getLocal("orbwick");
  Value* level = &record->data;
  // The record itself is level 1, so 199 steps down reach level 200. Indexing with "a" makes each
  // level on the way.
  for (int i = 1; i < 200; ++i) level = &(*level)["a"];
  Value::Members members;
  for (int i = 0; i < 25000; ++i) members.push_back({"k" + std::to_string(i), 1});
  *level = Value::object(std::move(members));
  // If a level indents by four blanks, the indents alone take 25000 × 200 × 4 = 20,000,000 bytes,
  // more than the 16,777,216 allowed. The save must notice this before it replaces the stored
  // file.
  EXPECT_THROW(record->flush(), StorageError);
  EXPECT_EQ(readAll(file("orbwick")), stored);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"orbwick.json"});
}

TEST_F(SharedObjectTest, ACorruptFileRaisesAndIsLeftAsItWas) {
  // Cut short, empty, an array, a number, an array inside an object, and bytes that are not UTF-8.
  // Some are valid JSON, but a record must be an object and may hold no array; an empty file does
  // not count as a new record.
  const std::vector<QByteArray> corrupt = {
      "{\"sound\": {\"mute\": tru", "", "[1, 2]", "42", "{\"sound\": [true]}", "\xff\xfe{}"};
  for (const QByteArray& bytes : corrupt) {
    writeAll(file("orbwick"), bytes);
    EXPECT_THROW(SharedObject::getLocal("orbwick"), StorageError) << bytes.toStdString();
    EXPECT_EQ(readAll(file("orbwick")), bytes);
  }
}

TEST_F(SharedObjectTest, WhatIsNoRegularFileRaisesAtOnce) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("orbwick.json"));
  EXPECT_THROW(SharedObject::getLocal("orbwick"), StorageError);
  // A pipe would wait for a writer for ever.
  ASSERT_EQ(mkfifo(file("pipe").toUtf8().constData(), 0600), 0);
  EXPECT_THROW(SharedObject::getLocal("pipe"), StorageError);
  // One byte more than 16 MiB.
  writeAll(file("large"), QByteArray(16 * 1024 * 1024 + 1, ' '));
  EXPECT_THROW(SharedObject::getLocal("large"), StorageError);
}

TEST_F(SharedObjectTest, AFolderThatCannotBeMadeRaisesOnFlushAndKeepsTheData) {
  // No folder can be made below a regular file. Loading does not mind, as a missing file gives an
  // empty record; only the flush raises.
  writeAll(folder.filePath("blocker"), "a file where a folder should be");
  SharedObject::setDirectory(folder.filePath("blocker/records").toStdString());
  auto record = SharedObject::getLocal("orbwick");
  record->data["sound"]["volume"] = 0.5;
  EXPECT_THROW(record->flush(), StorageError);
  EXPECT_EQ(readAll(folder.filePath("blocker")), "a file where a folder should be");

  // Once the way is clear, the same record writes what it held.
  QFile::remove(folder.filePath("blocker"));
  EXPECT_EQ(record->flush(), SharedObject::FlushStatus::Flushed);
  EXPECT_TRUE(readAll(folder.filePath("blocker/records/orbwick.json")).contains("0.5"));
}

TEST_F(SharedObjectTest, AReadOnlyFolderRaisesAndLeavesTheStoredFile) {
  const QByteArray stored = storeVolume(0.25);
  // The folder can still be listed and entered, but no file can be made, replaced or removed in
  // it.
  chmod(folder.path().toUtf8().constData(), 0555);
  auto record = SharedObject::getLocal("orbwick");
  record->data["sound"]["volume"] = 0.75;
  EXPECT_TRUE(raisesForAnOrdinaryUser([&] { record->flush(); }));
  // Makes the folder writable again, which its removal at the end of the test needs too.
  chmod(folder.path().toUtf8().constData(), 0700);
  EXPECT_EQ(readAll(file("orbwick")), stored);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"orbwick.json"});
  EXPECT_EQ(record->data.find("sound")->find("volume")->toNumber(), 0.75);
}

TEST_F(SharedObjectTest, AFullDiskRaisesAndLeavesTheStoredFile) {
  const QByteArray stored = storeVolume(0.25);
  auto record = SharedObject::getLocal("orbwick");
  // Makes the record larger than the 1024 bytes allowed below, so the save breaks off partway
  // through writing.
  record->data["notes"] = std::string(4096, 'x');
  {
    // Writes past 1 kB fail as on a full disk (EFBIG rather than ENOSPC).
    const FileSizeLimit limit(1024);
    EXPECT_THROW(record->flush(), StorageError);
  }
  EXPECT_EQ(readAll(file("orbwick")), stored);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"orbwick.json"});
  // With room again, the record is written whole.
  EXPECT_EQ(record->flush(), SharedObject::FlushStatus::Flushed);
  EXPECT_TRUE(readAll(file("orbwick")).contains(QByteArray(4096, 'x')));
}

TEST_F(SharedObjectTest, AnUnreadableFileRaises) {
  writeAll(file("orbwick"), "{}");
  // The temporary folder is open to its owner alone. Other users must be able to enter it, or the
  // error would come from the folder and not from the file's mode.
  chmod(folder.path().toUtf8().constData(), 0755);
  chmod(file("orbwick").toUtf8().constData(), 0);
  EXPECT_TRUE(raisesForAnOrdinaryUser([] { SharedObject::getLocal("orbwick"); }));
  chmod(file("orbwick").toUtf8().constData(), 0600);
  EXPECT_EQ(readAll(file("orbwick")), "{}");
}

TEST_F(SharedObjectTest, NamesThatCouldLeaveTheFolderAreRefused) {
  // Path separators, leading dots, double dots, blanks, drive and home prefixes, and a name of 65
  // characters are refused on getLocal, before anything is written. The name with a zero byte
  // needs its length given, or the string would end at "a".
  const std::vector<std::string> bad = {"",
                                        "..",
                                        "../orbwick",
                                        "a/b",
                                        "a\\b",
                                        ".hidden",
                                        "a..b",
                                        "a b",
                                        "C:x",
                                        "~user",
                                        std::string("a\0b", 3),
                                        std::string(65, 'x')};
  for (const std::string& name : bad)
    EXPECT_THROW(SharedObject::getLocal(name), StorageError) << name;
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  // Digits, "-", "_" and a single dot inside the name are allowed.
  EXPECT_NO_THROW(SharedObject::getLocal("orbwick-2.settings_x"));
}

TEST(ValueTest, ConvertsAsAScriptWould) {
  struct Case {
    Value value;
    bool boolean;
    double number;
    std::string text;
  };
  const double nan = std::nan("");
  // Numbers print in the shortest form that reads back the same. Blanks around a number are
  // ignored by toNumber but kept by toString, and text is true unless empty.
  const std::vector<Case> cases = {
      {Value(), false, 0, "null"},
      {Value(true), true, 1, "true"},
      {Value(0.1 + 0.2), true, 0.30000000000000004, "0.30000000000000004"},
      {Value(0.0), false, 0, "0"},
      {Value(nan), false, nan, "NaN"},
      {Value(""), false, 0, ""},
      {Value(" 2.5 "), true, 2.5, " 2.5 "},
      {Value("2.5x"), true, nan, "2.5x"},
      {Value::object(), true, nan, "[object Object]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.toBoolean(), c.boolean) << c.text;
    // NaN is not equal even to itself, so EXPECT_EQ would fail on a correct result.
    if (std::isnan(c.number))
      EXPECT_TRUE(std::isnan(c.value.toNumber())) << c.text;
    else
      EXPECT_EQ(c.value.toNumber(), c.number) << c.text;
    EXPECT_EQ(c.value.toString(), c.text);
  }
}

TEST(ValueTest, MembersStayReachableWhileOthersAreAdded) {
  Value record = Value::object();
  // This reference is used again after 100 more members are added, so adding must not move members
  // already there.
  Value& sound = record["sound"];
  for (int i = 0; i < 100; ++i) record["k" + std::to_string(i)] = i;
  sound["mute"] = true;
  EXPECT_TRUE(record.find("sound")->find("mute")->toBoolean());
  // A copy is deep: changing its nested "sound" leaves the first record as it was.
  Value copy = record;
  copy["sound"]["mute"] = false;
  EXPECT_TRUE(record.find("sound")->find("mute")->toBoolean());
  EXPECT_TRUE(record.erase("sound"));
  EXPECT_FALSE(record.has("sound"));
}

}  // namespace
}  // namespace rt
