#pragma once
// The overflow errors, the animation's ticks and the Animar box: one table
// each for the handler tests on the toolkit in memory and for the window
// test on Qt, which checks the same rows on the real widgets.

#include <string>

struct OverflowCase {
  const char* Name;
  std::string Expression;
  bool Animar;      // checked before the plot
  bool DuringPass;  // the trial at the origin passes; the pass stops
  int PointCount;   // after the failed plot
};

inline const OverflowCase OverflowCases[] = {
    // e^100 already at the origin: the trial reports it and nothing changes.
    {"AtTheTrial", "Exp(X+100)", true, false, 8282},
    // 1 at the origin, e^200 at the grid's first point: the pass stops there,
    // and the cursor and the animation come back as after a finished pass.
    {"DuringThePassAnimar", "Exp(X*100)", true, true, 1},
    {"DuringThePassStill", "Exp(X*100)", false, true, 1},
};

// One tick of the animation: the angle before it, and after it, which the
// frame the tick draws is turned by (360 is drawn, then 0).
struct TickCase {
  const char* Name;
  int From;
  int To;
};

inline const TickCase TickCases[] = {
    {"From340", 340, 350},
    {"From350", 350, 360},
    {"From360", 360, 0},
    {"From0", 0, 10},
};

// Clicks on Animar after a plot, in order: the timer runs exactly while it
// is checked, and nothing is sampled again.
struct AnimarStep {
  const char* Name;
  bool Checked;
};

inline const AnimarStep AnimarSteps[] = {{"On", true}, {"Off", false}};
