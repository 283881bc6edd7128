#pragma once
// surfaxo-eval's exit codes, for the command and for the pictures it renders.

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;  // an expression failed (or the plot's trial did)
// A wrong command line, or standard input that cannot be read or is the very
// file standard output writes to.
inline constexpr int ExitUsage = 2;
// An output that cannot be written: standard output, or a picture's file or
// folder. The same code as a usage error: either way the caller got nothing.
inline constexpr int ExitCannotWrite = 2;
inline constexpr int ExitOverflow = 3;  // --grid, --render: a value does not fit a Real48
inline constexpr int ExitInternal = 4;  // an internal check of the parser fired
// --render in a build without the picture libraries (render_command_none.cpp).
inline constexpr int ExitNoPictures = 5;
inline constexpr int ExitNoMemory = 6;   // not enough memory
