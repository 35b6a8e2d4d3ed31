// Text rendered into a bitmap the way the engine does it for a wrapped message: a field of
// width 200 in a size-8 font, ~300 characters over several lines, drawn into a fresh
// transparent bitmap as tall as its lines.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <fstream>
#include <iterator>

#include "runtime/display/Canvas.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/text/TextField.h"

namespace {

const char* const kParagraph =
    "Somebody in this crowd has been sending messages to the other side. Watch how they "
    "move, who they meet and where they stop; then pick the one you think is guilty. "
    "Choose carefully: an innocent arrest costs you the trust of the town, and the real "
    "saboteur will be gone by the morning train. Good luck, detective - the clock is on.";

std::shared_ptr<rt::TextField> makeField() {
  auto field = rt::TextField::create();
  field->embedFonts = true;
  field->multiline = true;
  field->wordWrap = true;
  field->selectable = false;
  field->setWidth(200);
  rt::TextFormat format;
  format.font = "DejaVu Sans";
  format.size = 8;
  format.color = 0xFFFFFF;
  field->setDefaultTextFormat(format);
  return field;
}

void renderInto(const rt::TextField& field) {
  double height = 4;
  for (int i = 0; i < field.numLines(); ++i) height += field.getLineMetrics(i).height;
  rt::BitmapData pixels(200, int(std::ceil(height)), true, 0);
  rt::Canvas canvas(pixels);
  field.paint(canvas);
  benchmark::DoNotOptimize(pixels.data());
}

// A new text every time: layout, line metrics and drawing.
void BM_TextLayoutAndRender(benchmark::State& state) {
  auto field = makeField();
  const std::string texts[2] = {kParagraph, std::string(kParagraph) + " "};
  size_t i = 0;
  for (auto _ : state) {
    field->setText(texts[i++ % 2]);
    renderInto(*field);
  }
}
BENCHMARK(BM_TextLayoutAndRender)->Unit(benchmark::kMicrosecond)->Repetitions(9);

// The same text again (an alpha change re-renders it): drawing only.
void BM_TextRenderOnly(benchmark::State& state) {
  auto field = makeField();
  field->setText(kParagraph);
  for (auto _ : state) renderInto(*field);
}
BENCHMARK(BM_TextRenderOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  rt::FontLibrary::addFont(std::make_shared<const std::vector<uint8_t>>(
      std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
