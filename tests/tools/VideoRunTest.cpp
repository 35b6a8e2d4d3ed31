#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <fstream>
#include <vector>

#include "tests/tools/DecodedVideo.h"
#include "tests/tools/HeadlessProcess.h"

namespace {

constexpr int kFrames = 45;
constexpr int kFrameMs = 33;
constexpr int kShot = 30;  // the picture compared, after the music has begun

// When the runner's own audio file first goes above the threshold, in seconds of its clock.
double firstSoundInWav(const std::string& bytes, float loud) {
  const size_t data = bytes.find("data");
  if (data == std::string::npos) return -1;
  for (size_t i = data + 8; i + 2 <= bytes.size(); i += 4) {
    int16_t left;
    std::memcpy(&left, bytes.data() + i, 2);
    if (std::abs(left / 32768.0f) > loud) return double((i - data - 8) / 4) / 44100.0;
  }
  return -1;
}

struct Difference {
  double mean = 0;   // over every channel of every pixel
  double large = 0;  // the share of channels off by more than 24
};

Difference compare(const QImage& a, const QImage& b) {
  Difference d;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  double total = 0, large = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      for (int shift : {0, 8, 16}) {
        const int e = std::abs(int(p[col] >> shift & 0xFF) - int(q[col] >> shift & 0xFF));
        total += e;
        large += e > 24;
      }
    }
  }
  const double n = 3.0 * x.width() * x.height();
  return {total / n, large / n};
}

struct Kind {
  const char* extension;
  int scale;  // 0: the default
  const char* videoCodec;
  const char* audioCodec;
  int audioRate;
};

// A short run in each container: one picture per display frame at its rate, the stage as
// sharp squares in full colour, the sound in step with the pictures.
TEST(VideoRun, HoldsEveryFrameAsSharpSquaresWithTheSoundInStep) {
  const Kind kinds[] = {{"webm", 0, "vp9", "opus", 48000}, {"mp4", 1, "h264", "aac", 44100}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.extension);
    HeadlessProcess run;
    const QString file = run.path(QString("run.") + k.extension);
    QStringList args = {"--frames",     QString::number(kFrames),
                        "--video",      file,
                        "--screenshot", QString::number(kShot) + ":" + run.path("shot.png"),
                        "--audio-out",  run.path("run.wav")};
    if (k.scale) args << "--video-scale" << QString::number(k.scale);
    ASSERT_TRUE(run.run(args)) << run.error();
    const int scale = k.scale ? k.scale : 2;

    const DecodedVideo v = DecodedVideo::read(file.toStdString(), kShot - 1);
    ASSERT_EQ(v.error, "");
    EXPECT_EQ(v.videoCodec, k.videoCodec);
    EXPECT_EQ(v.pixelFormat, "yuv444p");
    EXPECT_EQ(v.width, 900 * scale);
    EXPECT_EQ(v.height, 760 * scale);
    EXPECT_EQ(double(v.frameRateNum) / v.frameRateDen, 1000.0 / kFrameMs);
    EXPECT_EQ(v.pictures, kFrames);
    // A container may start every stream a little late, to keep the sound encoder's lead-in
    // at no negative time: times count from the first picture.
    const double start = v.firstPicture;
    EXPECT_NEAR(v.lastPicture - start, (kFrames - 1) * kFrameMs / 1000.0, 0.001);

    EXPECT_EQ(v.audioCodec, k.audioCodec);
    EXPECT_EQ(v.audioRate, k.audioRate);
    EXPECT_NEAR(v.soundEnd - start, kFrames * kFrameMs / 1000.0, kFrameMs / 1000.0);
    // Picture k shows clock time k × frameMs and comes at (k - 1) × frameMs.
    const double heard = firstSoundInWav(run.read("run.wav"), 0.01f);
    ASSERT_GT(heard, 0);
    EXPECT_NEAR(v.firstSound - start, heard - kFrameMs / 1000.0, kFrameMs / 2000.0);

    const QImage shot(run.path("shot.png"));
    const QImage enlarged = shot.scaled(shot.size() * scale);  // nearest neighbour
    const Difference d = compare(v.picture, enlarged);
    EXPECT_LT(d.mean, 1.5);
    EXPECT_LT(d.large, 0.002);
  }
}

// A video that cannot be written in full leaves nothing behind, and says so in one line.
TEST(VideoRun, LeavesNoPartOfAVideoTheDiskCouldNotHold) {
  QTemporaryDir dir;
  QProcess p;
  p.setChildProcessModifier([] {
    const rlimit limit{64 * 1024, 64 * 1024};  // a picture or two
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
  });
  const QString file = dir.filePath("run.webm");
  p.start(HeadlessProcess::binary("varnholt-headless"),
          {"--frames", "10", "--video-scale", "1", "--video", file});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString err = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_EQ(err.count("varnholt-headless: "), 1) << err.toStdString();
  EXPECT_TRUE(err.contains("varnholt-headless: cannot write the video " + file + ": "))
      << err.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

}  // namespace
