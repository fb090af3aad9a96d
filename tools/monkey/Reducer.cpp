/*
 * Shrinks a failing step list, keeping a candidate only while fails still holds for it. A binary
 * search finds the shortest failing prefix; then runs of steps are cut out, halving the run length
 * down to one. The deadline is checked before each try.
 */
#include "Reducer.h"

namespace {

std::vector<std::string> Without(const std::vector<std::string>& steps, std::size_t at, std::size_t count) {
  std::vector<std::string> rest(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at));
  rest.insert(rest.end(), steps.begin() + static_cast<std::ptrdiff_t>(std::min(at + count, steps.size())), steps.end());
  return rest;
}

}  // namespace

std::vector<std::string> ReduceSteps(std::vector<std::string> steps,
                                     const std::function<bool(const std::vector<std::string>&)>& fails,
                                     std::chrono::steady_clock::time_point deadline) {
  auto timeUp = [&] { return std::chrono::steady_clock::now() >= deadline; };
  // The failure shows by some step: what follows it does not matter.
  std::size_t good = 0;
  std::size_t bad = steps.size();
  // The prefix of length bad fails (the whole list is taken to) and good is the longest known to
  // pass; 2000 steps take about 11 tries.
  while (bad - good > 1 && !timeUp()) {
    const std::size_t mid = good + (bad - good) / 2;
    if (fails({steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(mid)}))
      bad = mid;
    else
      good = mid;
  }
  steps.resize(bad);
  for (std::size_t chunk = steps.size() / 2; chunk >= 1 && !timeUp(); chunk /= 2) {
    for (std::size_t at = 0; at < steps.size() && !timeUp();) {
      std::vector<std::string> shorter = Without(steps, at, chunk);
      // After a cut, at stays where it is, since later steps have moved into the gap.
      if (!shorter.empty() && fails(shorter))
        steps = std::move(shorter);
      else
        at += chunk;
    }
  }
  return steps;
}
