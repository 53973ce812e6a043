/*
 * Draws an icon at a fixed 42 by 42 size, lit with a gold inner glow while the mouse is over it,
 * and emits clicked for a left press and release inside it. innerGlow takes the shape's outside
 * (its inverted alpha), box-blurs it twice in each direction, doubles it, masks it by the shape's
 * alpha and paints the result in gold over the icon. picture() builds the plain and lit pixmaps
 * together and caches them, rebuilding only when the device pixel ratio changes. Enter and leave
 * events flip hovered_ and repaint.
 */
#include "ui/window/image_button.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QColor kGlow(0xFF, 0xD7, 0x00);
constexpr double kSoftness = 0.8;

// One pass of a box blur along rows or columns of an 8-bit plane.
void boxBlur(std::vector<int>& plane, int width, int height, int radius, bool alongRows) {
  // Results go to a separate buffer so each sum reads unblurred values; the swap at the end hands
  // them back to the caller.
  std::vector<int> out(plane.size());
  int lines = alongRows ? height : width;
  int length = alongRows ? width : height;
  auto at = [&](int line, int i) -> int& {
    return alongRows ? plane[static_cast<std::size_t>(line * width + i)]
                     : plane[static_cast<std::size_t>(i * width + line)];
  };
  for (int line = 0; line < lines; ++line) {
    for (int i = 0; i < length; ++i) {
      int sum = 0;
      for (int k = -radius; k <= radius; ++k) {
        // Clamping to -1 or length keeps far-out offsets from indexing the plane; both ends land
        // in the 255 branch below.
        int j = std::clamp(i + k, -1, length);
        // Outside the picture counts as outside the shape: full glow source.
        sum += (j < 0 || j >= length) ? 255 : at(line, j);
      }
      std::size_t o = alongRows ? static_cast<std::size_t>(line * width + i)
                                : static_cast<std::size_t>(i * width + line);
      // Plain mean of the 2 * radius + 1 samples, so values stay within 0..255.
      out[o] = sum / (2 * radius + 1);
    }
  }
  plane.swap(out);
}

// Gold light that seeps in from the shape's edges, as an inner glow does:
// the blurred outside of the shape, kept only where the shape is.
QImage innerGlow(const QImage& source) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int width = image.width();
  int height = image.height();
  std::vector<int> outside(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) outside[static_cast<std::size_t>(y * width + x)] = 255 - qAlpha(line[x]);
  }
  // The radius scales with the pixmap's width: 42 pixels gives round(4.03) = 4, and at a pixel
  // ratio of 2 the width is 84, giving 8.
  int radius = std::max(1, static_cast<int>(std::lround(width * 0.12 * kSoftness)));
  // Two horizontal and vertical rounds spread the edge light more smoothly than one.
  for (int pass = 0; pass < 2; ++pass) {
    boxBlur(outside, width, height, radius, true);
    boxBlur(outside, width, height, radius, false);
  }
  QImage glow(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    const QRgb* shape = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb* line = reinterpret_cast<QRgb*>(glow.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // Doubling brightens the glow near edges; the cap keeps it a valid alpha.
      int strength = std::min(255, outside[static_cast<std::size_t>(y * width + x)] * 2);
      // Scaling by the shape's alpha keeps the glow inside the shape.
      int alpha = strength * qAlpha(shape[x]) / 255;
      line[x] = qPremultiply(qRgba(kGlow.red(), kGlow.green(), kGlow.blue(), alpha));
    }
  }
  QPainter painter(&image);
  painter.drawImage(0, 0, glow);
  painter.end();
  image.setDevicePixelRatio(source.devicePixelRatio());
  return image;
}

}  // namespace

ImageButton::ImageButton(const QIcon& icon, QWidget* parent) : QWidget(parent), icon_(icon) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setFixedSize(42, 42);
}

QPixmap ImageButton::picture(bool glowing) const {
  qreal ratio = devicePixelRatioF();
  // Rebuilt on first use or when the screen's pixel ratio changes, for example after moving to
  // another monitor.
  if (plain_.isNull() || plain_.devicePixelRatio() != ratio) {
    plain_ = icon_.pixmap(size(), ratio);
    lit_ = QPixmap::fromImage(innerGlow(plain_.toImage()));
  }
  return glowing ? lit_ : plain_;
}

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(rect(), picture(hovered_));
}

void ImageButton::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void ImageButton::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a left press on this widget and a left release still inside it; dragging out
  // first cancels it.
  bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}
