#pragma once

#include <string>
#include <vector>

#include "ProgramRun.h"

// What playing one whole step list came to.
struct ReplayResult {
  RunOutcome Outcome;  // the failure, or the last run's clean outcome
  int ProgramRuns = 0;
};

// Fills `folder` (made empty first) with the files the random input works on:
// notes.key, two short lines, and long.key, 3,000 lines.
void PrepareFolder(const std::string& folder);

// Plays every step into the program in a freshly prepared folder, starting
// the program again wherever a step ended it, until the steps are used up or
// a run fails.
ReplayResult Replay(const RunSettings& settings, const std::vector<std::string>& steps);
