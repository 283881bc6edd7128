// The application object's error handling and the timer's pacing.

#include <QTest>

#include <chrono>
#include <stdexcept>

#include "toolkit/application.h"
#include "error_recorder.h"
#include "fpu_control.h"
#include "real48.h"
#include "toolkit/timer.h"

namespace {

// A receiver whose handling of one kind of event throws.
class Thrower : public QObject {
 public:
  // One past QEvent::User, the type that event() counts as handled, so the two cannot be confused.
  static const QEvent::Type Boom = QEvent::Type(QEvent::User + 1);
  int Handled = 0;

  bool event(QEvent* e) override {
    if (e->type() == Boom) throw EOverflow();
    if (e->type() == QEvent::User) {
      ++Handled;
      return true;
    }
    return QObject::event(e);
  }
};

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

  ErrorRecorder Recorder;

 private slots:
  // Empties the list before each test, so the error counts below start from zero.
  void init() { Recorder.RecordErrors(); }

  void messageGetsAFullStopWhenItLacksOne_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("shown");
    QTest::newRow("overflow") << "Floating point overflow" << "Floating point overflow.";
    QTest::newRow("has one") << "Invalid reduction." << "Invalid reduction.";
    // Only a full stop counts as an ending: another mark still gets one added, and an empty
    // message becomes a lone full stop.
    QTest::newRow("other end") << "Bad token state!" << "Bad token state!.";
    QTest::newRow("empty") << "" << ".";
  }

  void messageGetsAFullStopWhenItLacksOne() {
    QFETCH(QString, what);
    QFETCH(QString, shown);
    const std::string text = what.toStdString();
    QCOMPARE(QString::fromStdString(ExceptionMessage(std::make_exception_ptr(std::runtime_error(text)))),
             shown);
  }

  void exceptionLeavingAnEventHandlerIsShownAndTheLoopGoesOn() {
    Thrower receiver;
    // The throwing event goes first, so the second one being handled shows that the loop went on.
    // Qt deletes posted events, so they must come from new.
    QCoreApplication::postEvent(&receiver, new QEvent(Thrower::Boom));
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(Recorder.Errors.size(), 1);
    QCOMPARE(Recorder.Errors[0].first, QStringLiteral("Surfaxo"));
    QCOMPARE(Recorder.Errors[0].second, QStringLiteral("Floating point overflow."));
    QCOMPARE(receiver.Handled, 1);
  }

  void guardedHandlersReportTheirExceptions() {
    bool after = false;
    Guarded([] { throw std::runtime_error("Invalid reduction"); });
    // Runs only if the first exception stayed inside Guarded, and must add no error of its own.
    Guarded([&] { after = true; });
    QCOMPARE(Recorder.Errors.size(), 1);
    QCOMPARE(Recorder.Errors[0].second, QStringLiteral("Invalid reduction."));
    QVERIFY(after);
  }

  // The floor is a second divided by 64, or 15625 microseconds: 15 ms lies below it and is raised,
  // 16 ms lies above it and stays.
  void timerStretchesShortIntervalsTo64TicksASecond_data() {
    QTest::addColumn<uint>("interval");
    QTest::addColumn<qint64>("period");  // microseconds
    QTest::newRow("1 ms") << 1u << qint64(15625);
    QTest::newRow("15 ms") << 15u << qint64(15625);
    QTest::newRow("16 ms") << 16u << qint64(16000);
    QTest::newRow("1 s") << 1000u << qint64(1000000);
  }

  void timerStretchesShortIntervalsTo64TicksASecond() {
    QFETCH(uint, interval);
    QFETCH(qint64, period);
    TTimer timer({.Interval = 1000, .Enabled = false});
    timer.SetInterval(interval);
    QCOMPARE(qint64(timer.EffectivePeriod().count()), period);
  }

  // However fast the loop could go, a 1 ms timer never ticks more often than
  // once per 15.625 ms.
  void oneMillisecondTimerNeverOutrunsTheFloor() {
    TTimer timer({.Interval = 1000, .Enabled = false});
    timer.SetInterval(1);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    const auto start = std::chrono::steady_clock::now();
    timer.SetEnabled(true);
    QTest::qWait(500);
    timer.SetEnabled(false);
    // Read after the timer is off, so the span covers all the ticks counted.
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The division drops the remainder and one tick is added for the edge: 500 ms gives 32, so 33
    // ticks are allowed. The lower bound is just 1, as a busy machine may tick late.
    const auto most = elapsed / TTimer::MinimumPeriod + 1;
    QVERIFY2(ticks >= 1 && ticks <= most,
             qPrintable(QStringLiteral("%1 ticks, at most %2").arg(ticks).arg(qint64(most))));
    const int stopped = ticks;
    QTest::qWait(100);
    QCOMPARE(ticks, stopped);
  }

  void handlerThatDisablesTheTimerStopsIt() {
    TTimer timer({.Interval = 1000, .Enabled = false});
    timer.SetInterval(1);
    int ticks = 0;
    // The timer is switched off from inside its own tick, which must not arm it again afterwards.
    timer.OnTimer = [&](TObject*) {
      ++ticks;
      timer.SetEnabled(false);
    };
    timer.SetEnabled(true);
    QTRY_COMPARE(ticks, 1);
    // Room for six more periods of 15.625 ms, should the timer still be running.
    QTest::qWait(100);
    QCOMPARE(ticks, 1);
  }
};

int main(int argc, char* argv[]) {
  LoadStartupControlWord();
  // Must exist before the tests run, as they post events, run timers and set the application's
  // ShowError.
  TApplication application(argc, argv);
  ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "application_test.moc"
