#pragma once
// The picture a window test compares the screen with: surfaxo-eval's
// drawing of the same view, and a count of the pixels that differ.

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

// surfaxo-eval's picture of expression at the given angle, the rest of the
// view at the window's start; a null image when it could not be drawn.
inline QImage RenderedView(const QString& expression, int angle) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("view.png"));
  const int status = QProcess::execute(
      QStringLiteral(SURFAXO_EVAL), {QStringLiteral("--render"), file, QStringLiteral("--angle"),
                                     QString::number(angle), expression});
  if (status != 0) return {};
  return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// Whether two colours are within a level of each other in every channel: a
// window's GL may round a colour that falls near the middle of two levels
// (the background's 76.5000030, say) to the other one than the picture.
inline bool NearColour(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
         std::abs(qBlue(a) - qBlue(b)) <= 1;
}

// The pixels in which two pictures of one size differ by more than a level;
// -1 when their sizes differ.
inline int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!NearColour(a.pixel(x, y), b.pixel(x, y))) ++n;
  return n;
}
