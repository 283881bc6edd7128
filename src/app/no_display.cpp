#include "no_display.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler ToolkitHandler = nullptr;

// The display the user pointed the program at, or "" when none is set.
QString NamedDisplay() {
  const QByteArray x11 = qgetenv("DISPLAY");
  if (!x11.isEmpty()) return QString::fromLocal8Bit(x11);
  return QString::fromLocal8Bit(qgetenv("WAYLAND_DISPLAY"));
}

void StartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // The toolkit's last word when no platform plugin could start: a failure to
  // reach the display is the one a user meets.
  if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
    const QString line = NoDisplayMessage(
        NamedDisplay(), !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty());
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  // The plugin's own complaints ("could not connect to display") lead up to
  // that line and would only repeat it.
  if (context.category != nullptr && QByteArray(context.category).startsWith("qt.qpa")) return;
  ToolkitHandler(type, context, message);
}

}  // namespace

QString NoDisplayMessage(const QString& display, bool xvfbRun) {
  QString line = display.isEmpty()
                     ? QStringLiteral("surfaxo: no display could be opened (DISPLAY is not set)")
                     : QStringLiteral("surfaxo: no display could be opened (%1)").arg(display);
  line += QStringLiteral(
      "; start it in a desktop session, or draw a picture without any display with "
      "surfaxo-eval --render FILE.png EXPR");
  if (xvfbRun) line += QStringLiteral(" (or xvfb-run surfaxo, for screenshots)");
  return line;
}

void WatchForMissingDisplay() { ToolkitHandler = qInstallMessageHandler(StartupMessage); }

void EndWatchForMissingDisplay() { qInstallMessageHandler(ToolkitHandler); }
