// The main window on a screen of any scale (ctest runs this under
// QT_SCALE_FACTOR 1 and 2): the panel fills its area in device pixels, and the
// plotted cloud covers the same share of it as the 1x picture, only sharper.

#include <QImage>
#include <QTest>

#include <GL/gl.h>

#include "rendered_view.h"
#include "window_fixture.h"

namespace {

bool IsBackground(QRgb c) {
  return qRed(c) >= 76 && qRed(c) <= 77 && qGreen(c) == 0 && qBlue(c) >= 76 && qBlue(c) <= 77;
}

// The share of a picture's pixels that show a point.
double PointShare(const QImage& picture) {
  int points = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (!IsBackground(picture.pixel(x, y))) ++points;
  return double(points) / (double(picture.width()) * picture.height());
}

// The back buffer as the frame just drawn left it, top row first.
QImage BackBuffer() {
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  QImage frame(viewport[2], viewport[3], QImage::Format_RGBA8888);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
  return frame.mirrored();
}

}  // namespace

class PixelRatioTest : public QObject {
  Q_OBJECT

  WindowFixture w;
  QImage lastFrame;

 private slots:
  void init() {
    QVERIFY(w.Create([this](TForm1& form) {
      form.GLPanel1->OnGLDraw = [this, &form](TObject* Sender) {
        form.GLPanel1GLDraw(Sender);
        lastFrame = BackBuffer();
      };
    }));
    QTRY_VERIFY(!lastFrame.isNull());
  }
  void cleanup() { w.Destroy(); }

  void cloudCoversTheShareOfTheOneTimesPicture() {
    const qreal ratio = Widget(w.Form->GLPanel1)->devicePixelRatioF();
    const QString sample = QStringLiteral("Sin(X*X+Y*Y)");
    w.PlotDirectly(sample);
    QCOMPARE(lastFrame.size(), QSize(qRound(289 * ratio), qRound(225 * ratio)));

    const double expected = PointShare(RenderedView(sample, 0));
    const double seen = PointShare(lastFrame.convertToFormat(QImage::Format_RGB32));
    QVERIFY2(expected > 0.05, qPrintable(QString::number(expected)));
    QVERIFY2(std::abs(seen - expected) <= 0.2 * expected,
             qPrintable(QStringLiteral("ratio %1: %2 of the panel against %3 at 1x")
                            .arg(ratio)
                            .arg(seen)
                            .arg(expected)));
  }
};

SURFAXO_WINDOW_TEST_MAIN(PixelRatioTest)
#include "pixel_ratio_test.moc"
