// Files the user picks, with the dialogs scripted or answering late: events come between
// frames, a failed save leaves what was there.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "desktop/QtFileDialogs.h"
#include "runtime/events/EventQueue.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/files/FileReference.h"
#include "runtime/files/ScriptedFileDialogs.h"
#include "runtime/player/Player.h"

namespace rt {
namespace {

std::vector<uint8_t> bytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}

// Dialogs that hold each request's answer until the test gives it, as a browser's picker does.
class LaterFileDialogs : public FileDialogs {
 public:
  // The filters are dropped and only the callback is kept, so the request stays open until
  // answer() runs it.
  void askOpen(const std::vector<FileFilter>&, Answer answer) override {
    held.push_back(std::move(answer));
  }
  void askSave(const std::string&, Answer answer) override { held.push_back(std::move(answer)); }
  // Gives the oldest held answer; a copy stays so that it can be given again.
  void answer(std::optional<std::string> path) {
    // A fatal assertion leaves only this helper, not the calling test. It is here because front()
    // on an empty vector is undefined.
    ASSERT_FALSE(held.empty());
    // The callback is copied and taken off the list before it runs, so held already counts only
    // the requests still open if the callback asks for another dialog.
    given = held.front();
    held.erase(held.begin());
    given(std::move(path));
  }

  std::vector<Answer> held;
  Answer given;
};

// Gives each test an empty folder, scripted dialogs, a player and one reference whose outcomes are
// logged in the order they arrive. Comparing the whole log therefore catches missing, extra and
// misordered events alike.
class FileReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileDialogs::install(dialogs);
    for (const char* type : {Event::SELECT, Event::CANCEL, Event::COMPLETE})
      file.addEventListener(type, [this](Event& e) { log.push_back(e.type()); });
    file.on<IOErrorEvent>(Event::IO_ERROR, [this](IOErrorEvent& e) {
      log.push_back(e.type());
      errorText = e.text;
    });
  }
  void TearDown() override {
    // The dialogs and the event queue are shared by the whole process, so both are reset for the
    // next test. This runs before the fixture's members are destroyed, while the log that the
    // listeners write to still exists.
    FileDialogs::install(nullptr);
    EventQueue::clear();
  }

  std::string path(const char* name) const { return folder.filePath(name).toStdString(); }
  void write(const char* name, const std::string& text) {
    QFile f(folder.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
  }
  std::string read(const char* name) const {
    QFile f(folder.filePath(name));
    // The marker keeps a file that cannot be opened distinct from an empty one when contents are
    // compared.
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
  }

  QTemporaryDir folder;
  std::shared_ptr<ScriptedFileDialogs> dialogs = std::make_shared<ScriptedFileDialogs>();
  Player player{std::make_shared<VirtualClock>()};
  FileReference file;
  std::vector<std::string> log;
  std::string errorText;
};

TEST_F(FileReferenceTest, BrowseThenLoadDeliversTheBytesBetweenFrames) {
  write("game.owr", "frame 1\nframe 2\n");
  dialogs->choose(path("game.owr"));
  std::vector<std::string> order;
  // The "frame" entry marks where the frame's own event falls, so the log shows whether file
  // events came before or after it.
  player.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("frame"); });

  ASSERT_TRUE(file.browse({{"Orbwick Game Recording", "*.owr"}}));
  // The answer was scripted in advance, yet browse() returns before any listener has run: the
  // outcome waits in the queue for frame().
  EXPECT_TRUE(log.empty());
  player.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"select", "frame"}));
  EXPECT_EQ(file.name(), "game.owr");
  ASSERT_EQ(dialogs->openRequests.size(), 1u);
  EXPECT_EQ(dialogs->openRequests[0][0].description, "Orbwick Game Recording");
  EXPECT_EQ(dialogs->openRequests[0][0].extension, "*.owr");

  log.clear();
  ASSERT_TRUE(file.load());
  player.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "frame"}));
  EXPECT_EQ(file.data(), bytesOf("frame 1\nframe 2\n"));
}

TEST_F(FileReferenceTest, CancellingTheDialogLeavesNothingToLoad) {
  dialogs->cancel();
  file.browse();
  EventQueue::deliver();
  EXPECT_EQ(log, (std::vector<std::string>{"cancel"}));
  // A cancelled dialog leaves no chosen file, so load() refuses at once and returns false.
  EXPECT_FALSE(file.load());
}

TEST_F(FileReferenceTest, AFileThatCannotBeReadEndsInAnIOError) {
  // This file exists when it is picked and is removed only after "select" has been delivered, so
  // it is load() that finds it missing.
  write("gone.owr", "x");
  dialogs->choose(path("gone.owr"));
  dialogs->choose(folder.path().toStdString());  // a folder is no file to read
  // Neither is a pipe nor a device: reading them would wait for ever or never end.
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
  dialogs->choose(path("pipe"));
  dialogs->choose("/dev/zero");
  // Each pass uses up one scripted answer, in order: the vanished file, the folder, the pipe, the
  // device. The first deliver() brings "select", the second the result of load(). Removing
  // gone.owr matters in the first pass only.
  for (int i = 0; i < 4; ++i) {
    log.clear();
    file.browse();
    EventQueue::deliver();
    QFile::remove(folder.filePath("gone.owr"));
    file.load();
    EventQueue::deliver();
    EXPECT_EQ(log, (std::vector<std::string>{"select", "ioError"}));
    EXPECT_FALSE(errorText.empty());
    EXPECT_TRUE(file.data().empty());
  }
}

TEST_F(FileReferenceTest, SaveWritesTheBytesWhereTheUserSays) {
  // The old text is 12 bytes and the new one 10, so writing over it without truncating would leave
  // "new recordrd".
  write("replay.owr", "older record");
  dialogs->choose(path("replay.owr"));
  ASSERT_TRUE(file.save(bytesOf("new record"), "replay.owr"));
  EventQueue::deliver();
  EXPECT_EQ(log, (std::vector<std::string>{"select", "complete"}));
  EXPECT_EQ(read("replay.owr"), "new record");
  EXPECT_EQ(dialogs->saveRequests, std::vector<std::string>{"replay.owr"});
  // The listing must hold the saved file alone, with no helper file left beside it.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"replay.owr"});
}

TEST_F(FileReferenceTest, ANewFileStaysReadableByItsOwnerUnderAnyMask) {
  // A mask of 0777 strips every permission bit from a newly created file, so the owner's access
  // has to be granted explicitly.
  const mode_t before = umask(0777);  // the browser's file system starts so
  dialogs->choose(path("replay.owr"));
  file.save(bytesOf("record"), "replay.owr");
  EventQueue::deliver();
  // The mask belongs to the whole process, so it is put back before the assertions, which may
  // leave the test early.
  umask(before);
  struct stat info {};
  ASSERT_EQ(stat(path("replay.owr").c_str(), &info), 0);
  // Only the owner's read and write bits are compared; the others may be anything.
  EXPECT_EQ(info.st_mode & 0600, 0600u);
}

TEST_F(FileReferenceTest, AFailedSaveReportsAnIOErrorAndLosesNothing) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("taken"));
  // With a file inside, the folder is not empty, and a save that cleared the way by deleting it
  // would show in the last checks.
  write("taken/inside", "kept");
  dialogs->choose(path("taken"));                 // a folder stands where the file would go
  dialogs->choose(path("no-such-folder/r.owr"));  // nowhere to put it
  for (int i = 0; i < 2; ++i) {
    log.clear();
    file.save(bytesOf("record"), "replay.owr");
    EventQueue::deliver();
    EXPECT_EQ(log, (std::vector<std::string>{"select", "ioError"}));
  }
  EXPECT_EQ(read("taken/inside"), "kept");
  // A failed save must not create the missing folder either.
  EXPECT_FALSE(QDir(folder.filePath("no-such-folder")).exists());
}

TEST_F(FileReferenceTest, SaveCancelledWritesNothing) {
  dialogs->cancel();
  file.save(bytesOf("record"), "replay.owr");
  EventQueue::deliver();
  EXPECT_EQ(log, (std::vector<std::string>{"cancel"}));
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(FileReferenceTest, TheProposedNameCarriesNoFolders) {
  // No answer is scripted, since only the name handed to the dialog matters here.
  file.save(bytesOf("x"), "../../elsewhere/replay.owr");
  EventQueue::deliver();
  EXPECT_EQ(dialogs->saveRequests, std::vector<std::string>{"replay.owr"});
}

// With nothing scripted the dialog counts as cancelled, as the log shows. The reference stays busy
// until that event is delivered, and then browse() is accepted again.
TEST_F(FileReferenceTest, OneDialogAtATime) {
  EXPECT_TRUE(file.browse());
  EXPECT_FALSE(file.browse());
  EXPECT_FALSE(file.save(bytesOf("x")));
  EventQueue::deliver();
  EXPECT_EQ(log, (std::vector<std::string>{"cancel"}));
  EXPECT_TRUE(file.browse());
}

TEST_F(FileReferenceTest, AReferenceMayDieBeforeOrWhileItsEventsArrive) {
  {
    FileReference shortLived;
    shortLived.browse();
  }
  EventQueue::deliver();  // nothing left to run for it

  auto owned = std::make_unique<FileReference>();
  // The listener destroys the reference that is dispatching to it, while the save is still under
  // way. Delivery must carry on without touching the dead object and leave the queue empty.
  owned->addEventListener(Event::SELECT, [&owned](Event&) { owned.reset(); });
  dialogs->choose(path("r.owr"));
  owned->save(bytesOf("record"), "r.owr");
  EventQueue::deliver();
  EXPECT_FALSE(owned);
  EXPECT_TRUE(EventQueue::empty());
}

TEST_F(FileReferenceTest, ALateAnswerKeepsItBusyAndItsEventsWaitForTheNextFrame) {
  auto later = std::make_shared<LaterFileDialogs>();
  FileDialogs::install(later);
  write("game.owr", "frame 1\n");
  player.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("frame"); });

  ASSERT_TRUE(file.browse());
  player.frame();
  player.frame();
  // Two frames have passed and the request is still open, so the reference refuses both browse()
  // and save().
  ASSERT_EQ(later->held.size(), 1u);
  EXPECT_FALSE(file.browse());
  EXPECT_FALSE(file.save(bytesOf("x")));
  log.clear();
  later->answer(path("game.owr"));
  EXPECT_TRUE(log.empty());  // not from inside the picker's callback
  // The answer alone does not free the reference: it stays busy until the queued event has been
  // delivered.
  EXPECT_FALSE(file.browse());
  player.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"select", "frame"}));
  later->given(path("other.owr"));  // a second answer to the same request counts for nothing
  EXPECT_TRUE(EventQueue::empty());
  EXPECT_EQ(file.name(), "game.owr");

  log.clear();
  ASSERT_TRUE(file.load());
  player.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "frame"}));

  log.clear();
  ASSERT_TRUE(file.save(bytesOf("record"), "replay.owr"));
  // This frame runs with the dialog still open and logs only "frame". After the answer, the next
  // one brings "select" and "complete" together, ahead of its own "frame".
  player.frame();
  later->answer(path("replay.owr"));
  player.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "select", "complete", "frame"}));
  EXPECT_EQ(read("replay.owr"), "record");

  log.clear();
  ASSERT_TRUE(file.browse());
  player.frame();
  // An empty optional is how a dialog reports that the user cancelled.
  later->answer(std::nullopt);
  player.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"frame", "cancel", "frame"}));
  EXPECT_TRUE(file.browse());
}

TEST_F(FileReferenceTest, ALateAnswerToADeadReferenceIsHarmless) {
  auto later = std::make_shared<LaterFileDialogs>();
  FileDialogs::install(later);
  auto gone = std::make_unique<FileReference>();
  gone->browse();
  auto answeredThenGone = std::make_unique<FileReference>();
  answeredThenGone->save(bytesOf("record"), "r.owr");
  player.frame();
  // The requests are held in the order they were made, so the first answer below goes to gone and
  // the second to answeredThenGone.
  ASSERT_EQ(later->held.size(), 2u);

  gone.reset();
  later->answer(path("r.owr"));  // to a reference already destroyed
  later->answer(path("r.owr"));  // queued, then its reference is destroyed
  answeredThenGone.reset();
  // A new reference may take the old one's place in memory: nothing reaches it.
  FileReference fresh;
  fresh.addEventListener(Event::SELECT, [this](Event&) { log.push_back("fresh select"); });
  player.frame();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(EventQueue::empty());
  // The save had its path but its reference died before delivery, so no file may appear.
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Patterns separated by semicolons within one filter become separated by spaces, and filters are
// joined with two semicolons. An empty list gives an empty string.
TEST(QtFileDialogsTest, FiltersReadAsQtExpects) {
  EXPECT_EQ(QtFileDialogs::qtFilter({{"Orbwick Game Recording", "*.owr"}}),
            "Orbwick Game Recording (*.owr)");
  EXPECT_EQ(QtFileDialogs::qtFilter({{"Images", "*.jpg; *.png"}, {"All", "*"}}),
            "Images (*.jpg *.png);;All (*)");
  EXPECT_EQ(QtFileDialogs::qtFilter({}), "");
}

}  // namespace
}  // namespace rt
