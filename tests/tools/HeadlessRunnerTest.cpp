/*
 * Tests the headless runner in two ways. The HeadlessRun fixture writes a small movie whose
 * document class is Probe, plays it inside the test process and compares the log Probe writes. The
 * HeadlessTool tests start the built program through runTool or their own QProcess and check exit
 * codes, messages and the files left behind. In those, 2 goes with bad options, input scripts and
 * records, and 1 with content that cannot be played or output that cannot be written.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/values/ClassRegistry.h"
#include "runtime/values/LogSink.h"
#include "runtime/values/Timer.h"
#include "tools/headless/HeadlessRunner.h"
#include "tools/pack/MovieWriter.h"

namespace {

// A document class that logs every frame and every input event it hears on the stage.
class Probe : public rt::Sprite {
 public:
  Probe() {
    addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) {
      // The stage listeners are added on the first frame rather than in the constructor, because
      // they need stage(). The flag keeps later frames from adding them again, which would log
      // each event several times.
      if (!listening_) listen();
      rt::LogSink::write("frame t=" + std::to_string(rt::getTimer()));
    });
  }

 private:
  void listen() {
    listening_ = true;
    for (const char* type :
         {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP, rt::MouseEvent::MOUSE_WHEEL}) {
      stage()->on<rt::MouseEvent>(type, [](rt::MouseEvent& e) {
        std::ostringstream s;
        s << e.type() << " " << e.stageX << "," << e.stageY << " " << e.delta;
        rt::LogSink::write(s.str());
      });
    }
    for (const char* type : {rt::KeyboardEvent::KEY_DOWN, rt::KeyboardEvent::KEY_UP}) {
      stage()->on<rt::KeyboardEvent>(type, [](rt::KeyboardEvent& e) {
        rt::LogSink::write(e.type() + " " + std::to_string(e.keyCode));
      });
    }
  }
  bool listening_ = false;
};

class HeadlessRun : public testing::Test {
 protected:
  void SetUp() override {
    // The movie names its document class only by this string, so it must match the name given to
    // setDocumentClass.
    rt::ClassRegistry::add<Probe, rt::DisplayObject>("Probe");
    pack::MovieWriter w(900, 760, 24, 0xFFFFFF);
    w.setDocumentClass("Probe");
    const auto bytes = w.file();
    movie_ = dir_.filePath("probe.swf").toStdString();
    // Writing through a temporary stream closes the file at the end of the statement, before a
    // test plays it.
    std::ofstream(movie_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // Plays the movie in this process for the given number of frames and returns its log. The script
  // text is parsed directly, so no input file is involved.
  std::string run(int frames, const std::string& input) {
    headless::HeadlessOptions o;
    o.content = movie_;
    o.frames = frames;
    // A dash sends the log to the standard output, here the `out` stream, which becomes the return
    // value.
    o.logPath = "-";
    std::ostringstream out, err;
    headless::HeadlessRunner runner(o, rt::InputScript::parse(input));
    EXPECT_EQ(runner.run(out, err), 0) << err.str();
    return out.str();
  }

  QTemporaryDir dir_;
  std::string movie_;
};

TEST_F(HeadlessRun, FramesFollowTheVirtualClockAndInputComesBetweenFrames) {
  // With the default 33 ms, frame n is logged at 33n. Events marked 3 appear after the line for
  // frame 2 (66) and before the one for frame 3 (99). The wheel event has no position of its own
  // and reports 10,20, where the click left the pointer.
  const std::string log = run(4,
                              "3 click 10 20\n"
                              "3 keydown 48\n"
                              "4 wheel -2\n"
                              "9 key 65\n");  // past the last frame: never delivered
  EXPECT_EQ(log,
            "frame t=33\n"
            "frame t=66\n"
            "mouseDown 10,20 0\n"
            "keyDown 48\n"
            "frame t=99\n"
            "mouseUp 10,20 0\n"  // a click's release waits for the frame after its press
            "mouseWheel 10,20 -2\n"
            "frame t=132\n");
}

QString bin(const char* name) {
  return QString(VARNHOLT_BIN_DIR "/") + name;
}

// Runs the built program and returns its exit code, or -1 if it crashed, a value no test expects.
// With outFile set, the standard output goes to that file instead of a pipe.
int runTool(const QStringList& args, QString* errText = nullptr, const QString& outFile = {}) {
  QProcess p;
  if (!outFile.isEmpty()) p.setStandardOutputFile(outFile);
  p.start(bin("varnholt-headless"), args);
  p.waitForFinished(60000);
  if (errText) *errText = QString::fromUtf8(p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(HeadlessTool, WritesTheStageAsPngAndReportsErrorsByExitCode) {
  QTemporaryDir dir;
  const QString shot = dir.filePath("out.png");
  EXPECT_EQ(runTool({"--frames", "3", "--screenshot", "3:" + shot}), 0);
  QImage image(shot);
  // The picture has the size of the stage, not of a window.
  EXPECT_EQ(image.size(), QSize(900, 760));

  QString err;
  EXPECT_EQ(runTool({"--frames", "nope"}, &err), 2);
  EXPECT_TRUE(err.contains("usage:"));

  // Asked for, the usage goes to the standard output, and nothing runs.
  QProcess help;
  help.start(bin("varnholt-headless"), {"--frames", "3", "--help"});
  ASSERT_TRUE(help.waitForFinished(60000));
  EXPECT_EQ(help.exitCode(), 0);
  EXPECT_TRUE(help.readAllStandardOutput().startsWith("usage: varnholt-headless"));

  const QString bad = dir.filePath("bad.swf");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("CWS\x0e\x10\x00\x00\x00garbage");
  f.close();
  // Bad content is found only once the run begins, so it exits with 1, unlike the bad option
  // above.
  EXPECT_EQ(runTool({"--content", bad}, &err), 1);
  // One line says what is wrong (the platform may print notes of its own).
  EXPECT_EQ(err.count("varnholt-headless: Cannot play this movie:"), 1) << err.toStdString();
}

// The demo's movie is in the build tree, but its document class is not registered in this runner,
// so the content is refused by name.
TEST(HeadlessTool, KnowsTheGameButNotTheEngineDemo) {
  QString err;
  EXPECT_EQ(runTool({"--content", bin("ENGINEDEMO.swf")}, &err), 1);
  EXPECT_TRUE(err.contains("\"EngineDemo\" is not known")) << err.toStdString();
}

struct Refusal {
  const char* name;
  QStringList args;  // "DIR" stands for a fresh folder, "FIFO" for a FIFO in it
  int exitCode;
  const char* message;  // the one line the runner prints, after "varnholt-headless: "
  // Where the runner's standard output goes; null leaves it on the pipe.
  const char* stdoutFile = nullptr;
};

// Every bad option, unreadable input and output that cannot be written in full ends the
// run with its exit code and one line naming the file; none waits for ever or says 0.
TEST(HeadlessTool, RefusesWhatItCannotDoInOneLineAndItsExitCode) {
  // On Linux every write to /dev/full fails with "No space left on device", which imitates a full
  // disk without filling one.
  const Refusal cases[] = {
      {"ScreenshotOnAFullDisk",
       {"--frames", "3", "--screenshot", "3:/dev/full"},
       1,
       "cannot write the screenshot /dev/full: No space left on device"},
      {"ScreenshotInAMissingFolder",
       {"--screenshot", "1:DIR/none/a.png"},
       1,
       "cannot write the screenshot DIR/none/a.png: No such file or directory"},
      {"LogOnAFullDisk",
       {"--frames", "3", "--log", "/dev/full"},
       1,
       "cannot write the log /dev/full: No space left on device"},
      {"LogInAMissingFolder",
       {"--log", "DIR/none/log.txt"},
       1,
       "cannot write the log DIR/none/log.txt: No such file or directory"},
      {"UsageOnAFullDisk", {"--help"}, 1, "cannot write the standard output", "/dev/full"},
      {"StandardOutputOnAFullDisk",
       {"--frames", "3", "--log", "-"},
       1,
       "cannot write the standard output",
       "/dev/full"},
      {"ContentThatIsAFifo",
       {"--content", "FIFO"},
       1,
       "Cannot play this movie: FIFO is not a regular file"},
      {"ContentThatIsAFolder",
       {"--content", "DIR"},
       1,
       "Cannot play this movie: DIR is not a regular file"},
      {"InputThatIsAFifo", {"--input", "FIFO"}, 2, "the input script: FIFO is not a regular file"},
      {"InputThatIsAFolder", {"--input", "DIR"}, 2, "the input script: DIR is not a regular file"},
      {"InputThatNeverEnds",
       {"--input", "/dev/zero"},
       2,
       "the input script: /dev/zero is not a regular file"},
      {"RecordInAMissingFolder",
       {"--frames", "3", "--record", "DIR/none/a.owr"},
       1,
       "cannot write the record DIR/none/a.owr: No such file or directory"},
      {"ReplayThatIsAFolder", {"--replay", "DIR"}, 2, "the record: DIR is not a regular file"},
      {"ReplayThatIsNotARecord",
       {"--replay", "/etc/passwd"},
       2,
       "the record /etc/passwd is not a gameplay record (no seed first)"},
      {"FrameMsOfYears",
       {"--frame-ms", "2147483647"},
       2,
       "--frame-ms needs a whole number from 1 to 1000, not \"2147483647\""},
      {"VideoOfAnUnknownKind",
       {"--video", "DIR/run.avi"},
       2,
       "--video takes a .webm or .mp4 file, not \"DIR/run.avi\""},
      {"VideoInAMissingFolder",
       {"--video", "DIR/none/run.webm"},
       1,
       "cannot write the video DIR/none/run.webm: No such file or directory"},
      {"ScreenshotNeverTaken",
       {"--frames", "2", "--screenshot", "3:DIR/a.png"},
       2,
       "--screenshot 3:DIR/a.png comes after the last frame (2)"},
  };
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo");
  // Nobody opens the other end of this FIFO, so a runner that simply opened it for reading would
  // block until the timeout.
  ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
  // Arguments and expected messages go through the same replacement, so both name the same real
  // path. The text is taken by value because replace() changes it in place.
  const auto place = [&](QString text) {
    return text.replace("FIFO", fifo).replace("DIR", dir.path());
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList args;
    for (const QString& a : c.args) args << place(a);
    QString err;
    // A null stdoutFile becomes an empty QString, which runTool takes as no redirection.
    EXPECT_EQ(runTool(args, &err, c.stdoutFile ? QString(c.stdoutFile) : QString()), c.exitCode);
    // Counting the prefix shows that the runner printed one message; the line break in the next
    // check shows that the message ends there.
    EXPECT_EQ(err.count("varnholt-headless: "), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("varnholt-headless: " + place(c.message) + "\n")) << err.toStdString();
  }
}

// An output that fails leaves any older file of its name as it was, and nothing half-written.
TEST(HeadlessTool, AFailedScreenshotLeavesTheOlderFile) {
  QTemporaryDir dir;
  const QString shot = dir.filePath("shot.png");
  {
    // The inner block closes this file, and so flushes it, before the runner starts.
    QFile older(shot);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("the older picture");
  }
  QProcess p;
  // Files of the run may not pass 4 kB, far less than a picture of the stage.
  p.setChildProcessModifier([] {
    // This runs in the child before the program is loaded, and both settings survive exec. By
    // default, passing the size limit raises SIGXFSZ and kills the process; with the signal
    // ignored the write fails instead and the runner can report it.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  p.start(bin("varnholt-headless"), {"--screenshot", "1:" + shot});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(
      p.readAllStandardError().startsWith("varnholt-headless: cannot write the screenshot"));
  QFile older(shot);
  ASSERT_TRUE(older.open(QIODevice::ReadOnly));
  EXPECT_EQ(older.readAll(), "the older picture");
  // The listing would also show a temporary file left beside the old picture.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"shot.png"});
}

// A run without a sound file starts no sound system at all: OpenAL Soft, once started,
// writes its log wherever ALSOFT_LOGFILE says.
TEST(HeadlessTool, PlaysSilentUnlessASoundFileIsAskedFor) {
  // The run with sound is the control: it shows that OpenAL does write its log with these
  // variables, so the missing log in the silent run means something.
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    QTemporaryDir dir;
    // Starts from the current environment, since setting a process environment replaces the
    // inherited one entirely.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ALSOFT_LOGLEVEL", "3");
    env.insert("ALSOFT_LOGFILE", dir.filePath("openal.log"));
    QProcess p;
    p.setProcessEnvironment(env);
    QStringList args = {"--frames", "30"};
    if (asked) args << "--audio-out" << dir.filePath("heard.wav");
    p.start(bin("varnholt-headless"), args);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QFile::exists(dir.filePath("openal.log")), asked);
  }
}

}  // namespace
