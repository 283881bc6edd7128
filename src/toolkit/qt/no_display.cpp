#include "no_display.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler ToolkitHandler = nullptr;

// While the toolkit starts, standard error goes to a scratch file: the
// libraries under it (the Wayland client's, for one) write their complaints
// there directly. They are passed on once the start succeeds, and dropped
// when it fails, for the one line that says it all.
int SavedStderr = -1;
std::FILE* HeldStderr = nullptr;

void HoldStderr() {
  std::fflush(stderr);
  HeldStderr = std::tmpfile();
  SavedStderr = HeldStderr != nullptr ? dup(2) : -1;
  if (SavedStderr < 0 || dup2(fileno(HeldStderr), 2) < 0) {
    if (SavedStderr >= 0) close(SavedStderr);
    if (HeldStderr != nullptr) std::fclose(HeldStderr);
    SavedStderr = -1;
    HeldStderr = nullptr;
  }
}

// Standard error back where it was; what was held back goes out when pass is set.
void ReleaseStderr(bool pass) {
  if (SavedStderr < 0) return;
  std::fflush(stderr);
  dup2(SavedStderr, 2);
  close(SavedStderr);
  SavedStderr = -1;
  if (pass) {
    std::rewind(HeldStderr);
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, HeldStderr)) > 0;)
      std::fwrite(block, 1, n, stderr);
    std::fflush(stderr);
  }
  std::fclose(HeldStderr);
  HeldStderr = nullptr;
}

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
    ReleaseStderr(false);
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

void WatchForMissingDisplay() {
  HoldStderr();
  ToolkitHandler = qInstallMessageHandler(StartupMessage);
}

void EndWatchForMissingDisplay() {
  qInstallMessageHandler(ToolkitHandler);
  ReleaseStderr(true);
}
