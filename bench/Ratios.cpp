#include "Ratios.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace {

struct Ratio {
  std::string subject;
  std::string peer;
  double limit;
};

std::vector<Ratio>& Declared() {
  static std::vector<Ratio> ratios;
  return ratios;
}

// Keeps each benchmark's processor time per iteration (what the work costs,
// unlike wall time on a shared machine) while the console shows the run:
// the median when the run is repeated, else the single measurement.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Function and arguments only, so repeated runs share the name.
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[name] = run.GetAdjustedCPUTime();
        medians.insert(name);
      } else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians.count(name)) {
        times[name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::set<std::string> medians;
};

}  // namespace

bool ExpectRatio(const std::string& subject, const std::string& peer, double limit) {
  Declared().push_back({subject, peer, limit});
  return true;
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  bool allHold = true;
  std::printf("\n%-34s %-26s %8s %8s\n", "subject", "peer", "ratio", "limit");
  for (const Ratio& r : Declared()) {
    const auto s = reporter.times.find(r.subject);
    const auto p = reporter.times.find(r.peer);
    if (s == reporter.times.end() || p == reporter.times.end() || p->second <= 0) {
      continue;  // filtered out of this run
    }
    const double ratio = s->second / p->second;
    const bool holds = ratio <= r.limit;
    allHold = allHold && holds;
    std::printf("%-34s %-26s %8.3f %8.2f %s\n", r.subject.c_str(), r.peer.c_str(), ratio, r.limit,
                holds ? "ok" : "TOO SLOW");
  }
  return allHold ? 0 : 1;
}
