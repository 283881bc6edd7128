#pragma once
// Starting without a display. When the window system cannot be reached, the
// toolkit ends the program with an abort, a core dump and advice to reinstall
// it. Instead the user gets one line on standard error that says no display
// could be opened and what works without one, and the program exits with 1.

#include <QString>

// The line: which display could not be opened, and what to do instead.
// xvfbRun: whether xvfb-run is installed, which is then offered too.
QString NoDisplayMessage(const QString& display, bool xvfbRun);

// From now until the application object exists: the toolkit's messages about
// its platform plugin are dropped, whatever else reaches standard error is held
// back, and the fatal message about finding no platform to start becomes
// NoDisplayMessage alone and exit code 1.
void WatchForMissingDisplay();
// Called once the application object exists: what was held back goes out, and
// messages go out as usual again.
void EndWatchForMissingDisplay();
