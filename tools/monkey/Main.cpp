// Random-input testing of the editor: plays seeded random scripts through the
// scripted-run driver and reports every run that ends in a sanitizer report,
// a crash, a hang, or hooks or GDI objects left behind, with its seed and the
// script reduced to the steps that still fail.
//
//   vx_monkey --driver PATH --seeds FIRST-LAST [options]   the seeds in turn
//   vx_monkey --driver PATH --seconds N [options]          fresh seeds for N seconds
//   vx_monkey --driver PATH --replay FILE...               scripts kept from earlier finds
//   vx_monkey --print SEED [--steps N]                     a seed's script
//
// Options: --steps N (per seed, 2000), --time-limit S (per program run, 120),
// --reduce-seconds S (per failure, 600), --out DIR (reduced scripts, "monkey-failures").
// Exits 0 when every run was clean, 1 when one failed, 2 for bad arguments.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Reducer.h"
#include "Replay.h"
#include "ScriptGenerator.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  std::string Driver;
  std::optional<std::uint64_t> FirstSeed, LastSeed;
  std::optional<double> Seconds;
  std::vector<std::string> Replays;
  std::optional<std::uint64_t> PrintSeed;
  std::size_t Steps = 2000;
  double TimeLimitS = 120;
  double ReduceSeconds = 600;
  std::string Out = "monkey-failures";
};

int Usage() {
  std::fprintf(stderr,
               "usage: vx_monkey --driver PATH (--seeds FIRST-LAST | --seconds N | --replay FILE...)\n"
               "                 [--steps N] [--time-limit S] [--reduce-seconds S] [--out DIR]\n"
               "       vx_monkey --print SEED [--steps N]\n");
  return 2;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  auto number = [](const char* text) -> std::optional<double> {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || value < 0)
      return std::nullopt;
    return value;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--replay") {
      while (i + 1 < argc && argv[i + 1][0] != '-')
        o.Replays.push_back(argv[++i]);
      if (o.Replays.empty())
        return std::nullopt;
      continue;
    }
    if (!hasValue)
      return std::nullopt;
    const char* value = argv[++i];
    if (arg == "--driver") {
      o.Driver = value;
    } else if (arg == "--seeds") {
      unsigned long long first = 0, last = 0;
      if (std::sscanf(value, "%llu-%llu", &first, &last) != 2 || last < first)
        return std::nullopt;
      o.FirstSeed = first;
      o.LastSeed = last;
    } else if (arg == "--print") {
      o.PrintSeed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--out") {
      o.Out = value;
    } else if (auto n = number(value); !n) {
      return std::nullopt;
    } else if (arg == "--seconds") {
      o.Seconds = *n;
    } else if (arg == "--steps" && *n >= 1) {
      o.Steps = static_cast<std::size_t>(*n);
    } else if (arg == "--time-limit" && *n > 0) {
      o.TimeLimitS = *n;
    } else if (arg == "--reduce-seconds") {
      o.ReduceSeconds = *n;
    } else {
      return std::nullopt;
    }
  }
  const int modes = (o.FirstSeed ? 1 : 0) + (o.Seconds ? 1 : 0) + (o.Replays.empty() ? 0 : 1);
  if (o.PrintSeed ? modes != 0 : (modes != 1 || o.Driver.empty()))
    return std::nullopt;
  return o;
}

// Script lines without the comments and blank lines a kept script carries:
// the runner counts one step a line.
std::vector<std::string> ReadSteps(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path);
  std::vector<std::string> steps;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line[start] != '#')
      steps.push_back(line.substr(start));
  }
  return steps;
}

// What makes two failures the same while a script is reduced.
std::string Signature(const RunOutcome& o) {
  std::string detail = o.Detail;
  if (o.What == RunOutcome::Kind::Sanitizer) {
    // The kind of error, without the process number, addresses and thread names.
    for (const char* start : {"ERROR: ", "runtime error: "})
      if (const std::size_t at = detail.find(start); at != std::string::npos) {
        detail = detail.substr(at);
        break;
      }
    detail = detail.substr(0, std::min(detail.find(" on "), detail.find(" at ")));
  } else if (o.What == RunOutcome::Kind::DriverError) {
    detail.clear();  // names script lines, which move as steps go
  }
  return std::string(KindName(o.What)) + (detail.empty() ? "" : ": " + detail);
}

class Monkey {
 public:
  explicit Monkey(const Options& options) : options_(options) {
    scratch_ = fs::temp_directory_path() / ("vx-monkey-" + std::to_string(getpid()));
    fs::create_directories(scratch_);
    settings_.Driver = fs::absolute(options.Driver).string();
    settings_.Folder = (scratch_ / "play").string();
    settings_.Scratch = scratch_.string();
    settings_.TimeLimitS = options.TimeLimitS;
  }
  ~Monkey() {
    std::error_code ec;
    fs::remove_all(scratch_, ec);
  }

  // Plays one seed's script; answers whether it ran clean.
  bool PlaySeed(std::uint64_t seed) {
    const std::vector<std::string> steps = GenerateSteps(seed, options_.Steps);
    const auto started = Clock::now();
    const ReplayResult result = Replay(settings_, steps);
    Count(steps.size(), result);
    std::printf("seed %llu: %zu steps, %d program run%s, %s (%.1f s)\n", static_cast<unsigned long long>(seed),
                steps.size(), result.ProgramRuns, result.ProgramRuns == 1 ? "" : "s", KindName(result.Outcome.What),
                Seconds(started));
    std::fflush(stdout);
    if (!IsFailure(result.Outcome.What))
      return true;
    Report("seed " + std::to_string(seed), steps, result.Outcome);
    return false;
  }

  bool PlayFile(const std::string& path) {
    const std::vector<std::string> steps = ReadSteps(path);
    const ReplayResult result = Replay(settings_, steps);
    Count(steps.size(), result);
    std::printf("%s: %zu steps, %d program run%s, %s\n", path.c_str(), steps.size(), result.ProgramRuns,
                result.ProgramRuns == 1 ? "" : "s", KindName(result.Outcome.What));
    if (!IsFailure(result.Outcome.What))
      return true;
    std::printf("  %s\n", result.Outcome.Detail.c_str());
    PrintLog(result.Outcome);
    return false;
  }

  void Summary(std::size_t seeds) const {
    std::printf("monkey: %zu seed%s, %zu steps, %d program runs, %d failure%s\n", seeds, seeds == 1 ? "" : "s", steps_,
                runs_, failures_, failures_ == 1 ? "" : "s");
  }

 private:
  static double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

  void Count(std::size_t steps, const ReplayResult& result) {
    steps_ += steps;
    runs_ += result.ProgramRuns;
    if (IsFailure(result.Outcome.What))
      ++failures_;
  }

  static void PrintLog(const RunOutcome& outcome) {
    std::string log = outcome.Log.substr(0, 4000);
    if (!log.empty())
      std::printf("  --- its standard error ---\n%s\n", log.c_str());
  }

  void Report(const std::string& name, const std::vector<std::string>& steps, const RunOutcome& outcome) {
    const std::string signature = Signature(outcome);
    std::printf("FAILED %s: %s\n", name.c_str(), signature.c_str());
    PrintLog(outcome);
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(options_.ReduceSeconds * 1000));
    int tries = 0;
    const std::vector<std::string> reduced = ReduceSteps(
        steps,
        [&](const std::vector<std::string>& candidate) {
          ++tries;
          const ReplayResult r = Replay(settings_, candidate);
          return IsFailure(r.Outcome.What) && Signature(r.Outcome) == signature;
        },
        deadline);
    std::printf("reduced %s from %zu to %zu steps in %d tries:\n", name.c_str(), steps.size(), reduced.size(), tries);
    for (const std::string& step : reduced)
      std::printf("  %s\n", step.c_str());
    fs::create_directories(options_.Out);
    std::string file = name;
    for (char& c : file)
      if (c == ' ')
        c = '-';
    const fs::path path = fs::path(options_.Out) / (file + ".script");
    std::ofstream out(path, std::ios::binary);
    out << "# " << name << ", " << options_.Steps << " steps, reduced: " << signature << "\n";
    for (const std::string& step : reduced)
      out << step << "\n";
    std::printf("written to %s\n", path.string().c_str());
    std::fflush(stdout);
  }

  Options options_;
  fs::path scratch_;
  RunSettings settings_;
  std::size_t steps_ = 0;
  int runs_ = 0;
  int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options)
    return Usage();
  if (options->PrintSeed) {
    for (const std::string& step : GenerateSteps(*options->PrintSeed, options->Steps))
      std::printf("%s\n", step.c_str());
    return 0;
  }
  StopRunsOnInterrupt();
  try {
    Monkey monkey(*options);
    bool clean = true;
    std::size_t seeds = 0;
    if (!options->Replays.empty()) {
      for (const std::string& path : options->Replays)
        clean = monkey.PlayFile(path) && clean;
      monkey.Summary(0);
      return clean ? 0 : 1;
    }
    if (options->FirstSeed) {
      for (std::uint64_t seed = *options->FirstSeed; seed <= *options->LastSeed; ++seed, ++seeds)
        clean = monkey.PlaySeed(seed) && clean;
    } else {
      // Fresh seeds each time, counted on from one drawn at random.
      std::uint64_t seed = std::random_device{}() % 1000000000u;
      const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(*options->Seconds * 1000));
      while (Clock::now() < end) {
        clean = monkey.PlaySeed(seed++) && clean;
        ++seeds;
      }
    }
    monkey.Summary(seeds);
    return clean ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vx_monkey: %s\n", e.what());
    return 2;
  }
}
