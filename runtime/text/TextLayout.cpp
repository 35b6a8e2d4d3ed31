#include "runtime/text/TextLayout.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "runtime/text/FontLibrary.h"

namespace rt {
namespace {

bool guiRunning() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool isTypewriter(const std::string& family) {
  return family == "Courier" || family == "Courier New" || family == "_typewriter";
}

// One face for typewriter text wherever it is installed (the set-up scripts install it), so
// that such text looks and measures the same on every machine and not like whichever
// monospaced face the desktop happens to prefer; the desktop's own where it is missing.
QFont typewriterFont() {
  static const QString kFace = QStringLiteral("DejaVu Sans Mono");
  if (QFontDatabase::hasFamily(kFace)) return QFont(kFace);
  return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// Embedded fonts only unless the field allows device fonts; an unusable family still gets
// a font, so that lines have a height, but shows no glyphs.
QFont resolveFont(const TextFormat& format, bool embedFonts, bool& showsGlyphs) {
  const std::string& family = *format.font;
  const bool embedded = FontLibrary::isEmbedded(family);
  QFont font;
  showsGlyphs = embedded || (!embedFonts && !family.empty());
  if (embedded)
    font = QFont(QString::fromStdString(family));
  else if (showsGlyphs && isTypewriter(family))
    font = typewriterFont();
  else if (showsGlyphs)
    font = QFont(QString::fromStdString(family));
  else
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(std::max(1, int(std::lround(*format.size))));
  font.setBold(*format.bold);
  font.setItalic(*format.italic);
  font.setUnderline(*format.underline);
  // Crisp, and the same on every desktop: no anti-aliasing, hinting fixed.
  font.setStyleStrategy(embedded ? QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging)
                                 : QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

bool isHardBreak(QChar c) {
  return c == u'\n' || c == u'\r';
}

}  // namespace

TextLayout::TextLayout(Input input)
    : input_(std::move(input)), text_(QString::fromStdString(input_.text)) {
  const double size = std::max(1.0, std::round(*input_.format.size));
  if (guiRunning()) {
    font_ = resolveFont(input_.format, input_.embedFonts, showsGlyphs_);
    const QFontMetricsF metrics(font_);
    ascent_ = metrics.ascent();
    descent_ = metrics.descent();
  } else {
    ascent_ = size;  // no font machinery without a GUI: plausible boxes, no glyphs
    descent_ = std::ceil(size / 4);
  }
  penX_.assign(size_t(text_.size()) + 1, 0.0);
  int begin = 0;
  const int n = int(text_.size());
  for (int i = 0; i <= n; ++i) {
    if (i < n && !isHardBreak(text_[i])) continue;
    layParagraph(begin, i);
    if (i + 1 < n && text_[i] == u'\r' && text_[i + 1] == u'\n') {
      penX_[size_t(i) + 1] = penX_[size_t(i)];  // "\r\n" is one break
      ++i;
    }
    begin = i + 1;
  }
}

void TextLayout::layParagraph(int begin, int end) {
  const int length = end - begin;
  std::vector<double> pen(size_t(length) + 1, 0.0);
  if (length > 0 && guiRunning()) {
    QTextLayout measure(text_.mid(begin, length), font_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    measure.setTextOption(option);
    measure.beginLayout();
    measure.createLine();
    measure.endLayout();
    const QTextLine line = measure.lineAt(0);
    for (int i = 0; i <= length; ++i) pen[size_t(i)] = line.cursorToX(i);
  } else {
    for (int i = 0; i <= length; ++i) pen[size_t(i)] = i * ascent_ * 0.6;
  }
  std::copy(pen.begin(), pen.end(), penX_.begin() + begin);

  const std::u16string_view view(reinterpret_cast<const char16_t*>(text_.utf16()) + begin,
                                 size_t(length));
  const double room = input_.fieldWidth - 2 * kGutter;
  for (const LineSpan& s : breakLines(view, pen, room, input_.wordWrap)) {
    LaidLine line;
    line.span = {s.begin + begin, s.end + begin, s.visibleEnd + begin};
    line.width = pen[size_t(s.visibleEnd)] - pen[size_t(s.begin)];
    line.x = kGutter + alignOffset(line.width);
    line.top = textHeight_;
    line.ascent = ascent_;
    line.descent = descent_;
    line.leading = *input_.format.leading;
    textHeight_ += line.height();
    textWidth_ = std::max(textWidth_, line.width);
    lines_.push_back(line);
  }
}

double TextLayout::alignOffset(double lineWidth) const {
  const double spare = std::max(0.0, input_.fieldWidth - 2 * kGutter - lineWidth);
  const std::string& align = *input_.format.align;
  if (align == "center") return spare / 2;
  if (align == "right") return spare;
  return 0;
}

int TextLayout::lineOf(int index) const {
  auto it = std::upper_bound(lines_.begin(), lines_.end(), index,
                             [](int i, const LaidLine& l) { return i < l.span.begin; });
  return std::max(0, int(it - lines_.begin()) - 1);
}

double TextLayout::cursorX(int index) const {
  index = std::clamp(index, 0, int(text_.size()));
  const LaidLine& line = lines_[size_t(lineOf(index))];
  return line.x + penX_[size_t(index)] - penX_[size_t(line.span.begin)];
}

void TextLayout::draw(QPainter& painter, int firstLine, double fieldHeight) const {
  if (!showsGlyphs_) return;
  painter.setFont(font_);
  painter.setPen(QColor(QRgb(0xFF000000u | (*input_.format.color & 0xFFFFFFu))));
  const double scrollTop = lines_[size_t(firstLine)].top;
  for (size_t i = size_t(firstLine); i < lines_.size(); ++i) {
    const LaidLine& line = lines_[i];
    const double top = kGutter + line.top - scrollTop;
    if (top >= fieldHeight) break;
    if (line.span.visibleEnd == line.span.begin) continue;
    // Whole-pixel pen positions keep pixel fonts on their grid.
    const QPointF origin(std::round(line.x), std::round(top + line.ascent));
    painter.drawText(origin, text_.mid(line.span.begin, line.span.visibleEnd - line.span.begin));
  }
}

void TextLayout::drawCaret(QPainter& painter, int index, int firstLine) const {
  const LaidLine& line = lines_[size_t(lineOf(index))];
  const double top = kGutter + line.top - lines_[size_t(firstLine)].top;
  const QColor color(QRgb(0xFF000000u | (*input_.format.color & 0xFFFFFFu)));
  painter.fillRect(QRectF(std::round(cursorX(index)), std::round(top), 1,
                          std::round(line.ascent + line.descent)),
                   color);
}

}  // namespace rt
