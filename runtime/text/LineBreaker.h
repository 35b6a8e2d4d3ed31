#pragma once

#include <string_view>
#include <vector>

namespace rt {

// One line of a paragraph: characters [begin, end); visibleEnd drops the trailing spaces,
// which take no room on the line.
struct LineSpan {
  int begin = 0;
  int end = 0;
  int visibleEnd = 0;
  bool operator==(const LineSpan&) const = default;
};

// Breaks one paragraph (a text without hard breaks) into lines no wider than maxWidth.
// penX[i] is the pen position before character i (penX.size() == text.size() + 1). Lines
// break after a run of spaces or after '-'; a word wider than a whole line breaks after its
// last character that fits, keeping at least one character a line. Without wrap the
// paragraph is one line. An empty paragraph is one empty line.
std::vector<LineSpan> breakLines(std::u16string_view text, const std::vector<double>& penX,
                                 double maxWidth, bool wrap);

}  // namespace rt
