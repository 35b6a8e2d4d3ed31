#pragma once

// Runtime-internal: a QImage that shares a BitmapData's pixels, for Qt's raster engine.

#include <QImage>

#include "runtime/bitmap/BitmapData.h"

namespace rt {

inline QImage qtView(BitmapData& b) {
  return QImage(reinterpret_cast<uchar*>(b.data()), b.width(), b.height(), b.width() * 4,
                QImage::Format_ARGB32_Premultiplied);
}

inline const QImage qtView(const BitmapData& b) {
  return QImage(reinterpret_cast<const uchar*>(b.data()), b.width(), b.height(), b.width() * 4,
                QImage::Format_ARGB32_Premultiplied);
}

}  // namespace rt
