/*
 * Plays a step list through RunProgram in a folder refilled with two fixture files. After each run
 * that ended early, the program starts again on the steps not yet reached. The folder is prepared
 * once, so files saved in one run stay for the next.
 */
#include "Replay.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void PrepareFolder(const std::string& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(fs::path(folder) / "notes.key", std::ios::binary) << "alpha\r\nbeta\r\n";
  std::ofstream lines(fs::path(folder) / "long.key", std::ios::binary);
  for (int i = 1; i <= 3000; ++i)
    lines << "line " << i << "\r\n";
}

ReplayResult Replay(const RunSettings& settings, const std::vector<std::string>& steps) {
  PrepareFolder(settings.Folder);
  ReplayResult result;
  std::size_t from = 0;
  while (true) {
    const std::vector<std::string> rest(steps.begin() + static_cast<std::ptrdiff_t>(from), steps.end());
    result.Outcome = RunProgram(settings, rest);
    ++result.ProgramRuns;
    if (result.Outcome.What != RunOutcome::Kind::EndedEarly)
      return result;
    // An early end has StepsPlayed of at least 1, so from always advances.
    from += result.Outcome.StepsPlayed;
    if (from >= steps.size()) {
      result.Outcome.What = RunOutcome::Kind::Clean;
      return result;
    }
  }
}
