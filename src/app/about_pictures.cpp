#include "about_pictures.h"

#include <QColor>
#include <QFile>

#include <cmath>

namespace {

constexpr int IconWidth = 80;
constexpr int IconHeight = 60;

// Mixes a toward b by t in [0, 1], per channel.
QRgb Mix(QRgb a, QRgb b, double t) {
  auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
              channel(qBlue(a), qBlue(b)));
}

}  // namespace

QImage ProgramIconBitmap() {
  QImage image(IconWidth, IconHeight, QImage::Format_RGB888);
  const QRgb top = qRgb(255, 255, 214);
  const QRgb bottom = qRgb(255, 232, 184);
  const QRgb crest = qRgb(236, 222, 255);
  for (int y = 0; y < IconHeight; ++y) {
    const double v = static_cast<double>(y) / (IconHeight - 1);
    for (int x = 0; x < IconWidth; ++x) {
      // Rings of sin(r^2) around a point right of centre, faded toward the
      // edges so the picture stays calm under the texts.
      const double dx = (x - 52.0) / 18.0;
      const double dy = (y - 30.0) / 14.0;
      const double r2 = dx * dx + dy * dy;
      const double ripple = 0.5 + 0.5 * std::sin(3.0 * r2);
      const double fade = std::exp(-r2 / 6.0);
      image.setPixel(x, y, Mix(Mix(top, bottom, v), crest, 0.8 * ripple * fade));
    }
  }
  return image;
}

QByteArray AboutDrawing() {
  QFile file(QStringLiteral(":/about/about_drawing.svg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}
