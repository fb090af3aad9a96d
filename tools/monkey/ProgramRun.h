#pragma once

#include <string>
#include <vector>

// One run of the program under the driver, from start to end.
struct RunOutcome {
  enum class Kind {
    Clean,       // the script was used up and the program unwound cleanly
    EndedEarly,  // the program ended by itself (File > Exit, Alt+F4) before the script
    Sanitizer,   // a sanitizer report
    Crash,       // killed by a signal
    Hang,        // still running at the time limit
    Leak,        // hooks or GDI objects left behind
    DriverError  // the driver refused the script or a check failed
  };
  Kind What = Kind::Clean;
  std::size_t StepsPlayed = 0;  // with EndedEarly: the steps played before the end
  std::string Detail;           // the first line that tells what went wrong
  std::string Log;              // everything the run wrote to its standard error
};

const char* KindName(RunOutcome::Kind kind);
bool IsFailure(RunOutcome::Kind kind);

struct RunSettings {
  std::string Driver;   // the driver program
  std::string Folder;   // where the program runs; its files may change
  std::string Scratch;  // where the script and the log are written
  double TimeLimitS = 60;
};

// Plays `steps` (driver script lines) into a fresh program. Only the
// program's folder is writable for it when the kernel can confine it.
RunOutcome RunProgram(const RunSettings& settings, const std::vector<std::string>& steps);

// Ctrl+C or a termination also stops the driver that runs at the time.
void StopRunsOnInterrupt();

// Whether runs are confined; warns once on standard error when they cannot be.
bool RunsAreConfined();
