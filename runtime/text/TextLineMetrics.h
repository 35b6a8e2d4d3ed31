#pragma once

namespace rt {

// The measures of one laid-out line of a text field, in pixels. x includes the gutter and
// the alignment; width is the text's without trailing spaces; height is
// ascent + descent + leading.
struct TextLineMetrics {
  double x = 0;
  double width = 0;
  double height = 0;
  double ascent = 0;
  double descent = 0;
  double leading = 0;
};

}  // namespace rt
