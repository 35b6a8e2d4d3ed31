#include "runtime/text/LineBreaker.h"

#include "runtime/text/Utf16.h"

namespace rt {
namespace {

// Measuring in floating point: a line exactly as wide as the room must still fit.
constexpr double kSlack = 1e-6;

int trimSpaces(std::u16string_view text, int begin, int end) {
  while (end > begin && text[end - 1] == u' ') --end;
  return end;
}

bool breaksBefore(std::u16string_view text, int i) {
  if (i == int(text.size())) return true;
  const char16_t before = text[i - 1];
  return before == u'-' || (before == u' ' && text[i] != u' ');
}

// The end of the last line that fits when even the first word does not: as many characters
// as fit, at least one, never splitting a surrogate pair.
int breakInsideWord(std::u16string_view text, const std::vector<double>& penX, int begin,
                    double maxWidth) {
  const int n = int(text.size());
  int end = begin + 1;
  while (end < n && isLowSurrogate(text[end])) ++end;
  for (int next = end + 1; next <= n; ++next) {
    if (next < n && isLowSurrogate(text[next])) continue;
    if (penX[next] - penX[begin] > maxWidth + kSlack) break;
    end = next;
  }
  return end;
}

int lineEnd(std::u16string_view text, const std::vector<double>& penX, int begin, double maxWidth) {
  int fit = -1;
  for (int i = begin + 1; i <= int(text.size()); ++i) {
    if (!breaksBefore(text, i)) continue;
    if (penX[trimSpaces(text, begin, i)] - penX[begin] > maxWidth + kSlack) break;
    fit = i;
  }
  return fit >= 0 ? fit : breakInsideWord(text, penX, begin, maxWidth);
}

}  // namespace

std::vector<LineSpan> breakLines(std::u16string_view text, const std::vector<double>& penX,
                                 double maxWidth, bool wrap) {
  const int n = int(text.size());
  if (n == 0) return {LineSpan{}};
  std::vector<LineSpan> lines;
  for (int begin = 0; begin < n;) {
    const int end = wrap ? lineEnd(text, penX, begin, maxWidth) : n;
    lines.push_back({begin, end, trimSpaces(text, begin, end)});
    begin = end;
  }
  return lines;
}

}  // namespace rt
