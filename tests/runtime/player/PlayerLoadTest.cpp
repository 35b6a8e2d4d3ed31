#include <gtest/gtest.h>

#include <new>

#include "runtime/bitmap/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/player/Player.h"
#include "runtime/values/ClassRegistry.h"
#include "tools/pack/MovieWriter.h"

namespace {

// Stands for content whose start-up runs out of memory.
class Greedy : public rt::Sprite {
 public:
  Greedy() { throw std::bad_alloc(); }
};

class Plain : public rt::Sprite {};

std::vector<uint8_t> movieOf(const std::string& documentClass) {
  pack::MovieWriter w(320, 240, 24, 0xFFFFFF);
  w.setDocumentClass(documentClass);
  return w.file();
}

TEST(PlayerLoad, RunningOutOfMemoryIsTheOrdinaryLoadErrorAndThePlayerRecovers) {
  rt::ClassRegistry::add<Greedy, rt::DisplayObject>("Greedy");
  rt::ClassRegistry::add<Plain, rt::DisplayObject>("Plain");
  rt::Player player(std::make_shared<rt::VirtualClock>());
  EXPECT_FALSE(player.loadMovieBytes(movieOf("Greedy")));
  EXPECT_EQ(player.error(), "Cannot play this movie: there is not enough memory to load it");
  EXPECT_EQ(player.movie(), nullptr);
  player.frame();
  EXPECT_TRUE(player.loadMovieBytes(movieOf("Plain"))) << player.error();
  EXPECT_EQ(player.stage().stageWidth(), 320);
}

// The reason stands in one line of dark text near the top left of a white stage, and nowhere
// else.
TEST(PlayerLoad, AFailedLoadShowsItsReasonInOneLine) {
  rt::Player player(std::make_shared<rt::VirtualClock>());
  EXPECT_FALSE(player.loadMovieBytes({'n', 'o', 'p', 'e'}));
  rt::BitmapData frame(player.stage().stageWidth(), player.stage().stageHeight(), false);
  player.render(frame);
  int inked = 0, right = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      if ((frame.getPixel32(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
      ASSERT_TRUE(y >= 10 && y < 34 && x >= 10) << x << "," << y;
      ++inked;
      right = std::max(right, x);
    }
  }
  EXPECT_GT(inked, 200);
  EXPECT_GT(right, 200);  // a line of words, not a mark
}

}  // namespace
