// Real frames from the main window's panel, on a real OpenGL context: each
// frame's back buffer is read before the panel swaps it, and the last one is
// also grabbed from the screen.

#include <QScreen>
#include <QTest>

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "window_fixture.h"

namespace {

struct Frame {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;

  QColor At(int x, int y) const {
    const unsigned char* p = &rgba[4 * (static_cast<std::size_t>(y) * width + x)];
    return QColor(p[0], p[1], p[2]);
  }
};

// The dark purple that every frame but the first is cleared with: 0.3 of
// full red and blue.
bool IsPurple(QColor c) {
  return c.red() >= 76 && c.red() <= 77 && c.green() == 0 && c.blue() >= 76 && c.blue() <= 77;
}

}  // namespace

class SceneFrameTest : public QObject {
  Q_OBJECT

  WindowFixture w;
  std::vector<Frame> frames;

 private slots:
  void init() {
    frames.clear();
    QVERIFY(w.Create([this](TForm1& form) {
      // The window's own drawing first, then a copy of what it drew.
      form.GLPanel1->OnGLDraw = [this, &form](TObject* Sender) {
        form.GLPanel1GLDraw(Sender);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        Frame f;
        f.width = viewport[2];
        f.height = viewport[3];
        f.rgba.resize(static_cast<std::size_t>(f.width) * f.height * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
        frames.push_back(std::move(f));
      };
    }));
    QTRY_VERIFY(frames.size() >= 2);
  }
  void cleanup() { w.Destroy(); }

  void firstFrameIsBlackLaterOnesDarkPurple() {
    QCOMPARE(frames[0].width, 289);
    QCOMPARE(frames[0].height, 225);
    QCOMPARE(frames[0].At(0, 0), QColor(0, 0, 0));
    QCOMPARE(frames[0].At(288, 224), QColor(0, 0, 0));
    for (std::size_t i = 1; i < frames.size(); ++i) {
      QVERIFY2(IsPurple(frames[i].At(0, 0)), qPrintable(frames[i].At(0, 0).name()));
      QVERIFY(IsPurple(frames[i].At(144, 112)));  // nothing stored: background alone
    }
  }

  void plottedSurfaceShowsAsColouredPoints() {
    w.Plot(QStringLiteral("(X*X+Y*Y)-3"));
    QVERIFY(w.Errors.isEmpty());
    const Frame& f = frames.back();
    int points = 0, blueish = 0;
    QRect where;
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        const QColor c = f.At(x, y);
        if (IsPurple(c)) continue;
        ++points;
        where |= QRect(x, y, 1, 1);
        // Blue is Z: the high rim (Z up to 5) saturates it.
        if (c.blue() == 255) ++blueish;
      }
    }
    QVERIFY2(points > 2000, qPrintable(QString::number(points)));
    QVERIFY(blueish > 100);
    // The bowl, Z from -3 to 5 upright at distance 10, is taller than the
    // view, and centred across it with room at both sides.
    QVERIFY2(where.left() > 10 && where.right() < 278 && where.top() == 0 && where.bottom() == 224 &&
                 std::abs(where.center().x() - 144) <= 2,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(where.x())
                            .arg(where.y())
                            .arg(where.width())
                            .arg(where.height())));

    // What reached the screen is the same picture.
    QTest::qWait(100);
    const QPoint corner = Widget(w.Form->GLPanel1)->mapToGlobal(QPoint(0, 0));
    const QImage seen =
        Widget(w.Form.get())->screen()->grabWindow(0, corner.x(), corner.y(), 289, 225).toImage();
    QVERIFY(IsPurple(seen.pixelColor(2, 2)));
    int seenPoints = 0;
    for (int y = 0; y < seen.height(); ++y)
      for (int x = 0; x < seen.width(); ++x)
        if (!IsPurple(seen.pixelColor(x, y))) ++seenPoints;
    QCOMPARE(seenPoints, points);
  }
};

SURFAXO_WINDOW_TEST_MAIN(SceneFrameTest)
#include "scene_frame_test.moc"
