#pragma once

// Runtime-internal: bridges to Qt's raster engine. A QImage that shares a BitmapData's pixels,
// and the Qt forms of a matrix and a blend mode.

#include <QImage>
#include <QPainter>
#include <QTransform>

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

inline QTransform qtTransform(const Matrix& m) {
  return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

inline QPainter::CompositionMode qtCompositionMode(BlendMode mode) {
  switch (mode) {
    case BlendMode::Multiply:
      return QPainter::CompositionMode_Multiply;
    case BlendMode::Screen:
      return QPainter::CompositionMode_Screen;
    case BlendMode::Overlay:
      return QPainter::CompositionMode_Overlay;
    case BlendMode::Normal:
      break;
  }
  return QPainter::CompositionMode_SourceOver;
}

}  // namespace rt
