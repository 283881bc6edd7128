// Started without a display, the program says so in one line on standard
// error, with what works instead, and exits with 1 rather than aborting.

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "no_display.h"

class NoDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void saysWhatWorksAndExits_data() {
    QTest::addColumn<QString>("display");  // "": DISPLAY unset
    QTest::addColumn<QString>("wayland");  // "": WAYLAND_DISPLAY unset
    QTest::addColumn<bool>("xvfbRunOnPath");
    QTest::newRow("no DISPLAY, xvfb-run installed") << "" << "" << true;
    QTest::newRow("no DISPLAY, no xvfb-run") << "" << "" << false;
    QTest::newRow("a display that refuses") << ":4093" << "" << true;
    // A session's leftover: its compositor is gone, and there is no X display.
    QTest::newRow("a stale Wayland display") << "" << "wayland-gone" << true;
  }

  void saysWhatWorksAndExits() {
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(bool, xvfbRunOnPath);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
    if (!wayland.isEmpty()) environment.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
    QTemporaryDir nothingOnPath;
    environment.insert(QStringLiteral("PATH"),
                       xvfbRunOnPath ? QStringLiteral("/usr/bin:/bin") : nothingOnPath.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SURFAXO_PROGRAM), {});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);  // no abort
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(error, NoDisplayMessage(display.isEmpty() ? wayland : display, xvfbRunOnPath) + u'\n');
  }

  // The line itself: what failed, then what works.
  void theLineNamesTheDisplayAndWhatWorks() {
    const QString unset = NoDisplayMessage(QString(), false);
    QVERIFY(unset.startsWith(QStringLiteral("surfaxo: no display could be opened (DISPLAY is not set)")));
    QVERIFY(unset.contains(QStringLiteral("desktop session")));
    QVERIFY(unset.contains(QStringLiteral("surfaxo-eval --render FILE.png EXPR")));
    QVERIFY(!unset.contains(QStringLiteral("xvfb-run")));
    const QString refused = NoDisplayMessage(QStringLiteral(":7"), true);
    QVERIFY(refused.startsWith(QStringLiteral("surfaxo: no display could be opened (:7)")));
    QVERIFY(refused.contains(QStringLiteral("xvfb-run surfaxo")));
    QVERIFY(!refused.contains(u'\n'));
  }
};

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "no_display_test.moc"
