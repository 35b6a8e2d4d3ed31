#pragma once

// Committed expected images: a rendered picture is compared pixel for pixel with
// tests/<layer>/golden/<name>.png. On a mismatch the rendered image and a diff image (the
// differing pixels in red over a dimmed copy of the expected one) are written under
// golden-mismatch/<layer>/ in the build tree. With VARNHOLT_UPDATE_GOLDEN set the expected
// image is rewritten instead; look at it before committing.

#include <QImage>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

#include "runtime/bitmap/BitmapData.h"

namespace golden {

// Areas left out of the comparison (for parts that differ from run to run).
using Ignored = std::vector<QRect>;

void expectMatches(const QImage& rendered, const std::string& layer, const std::string& name,
                   const Ignored& ignored = {});
void expectMatches(const rt::BitmapData& rendered, const std::string& layer,
                   const std::string& name, const Ignored& ignored = {});
// A PNG written by another program, for example a screenshot of the headless runner.
void expectFileMatches(const QString& png, const std::string& layer, const std::string& name,
                       const Ignored& ignored = {});

}  // namespace golden
