#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Makes a failing step list shorter while `fails` still holds for it: first
// the shortest failing prefix, then chunks of steps dropped, halving the
// chunk size down to single steps. Stops early, with what it has, at the
// deadline.
std::vector<std::string> ReduceSteps(std::vector<std::string> steps,
                                     const std::function<bool(const std::vector<std::string>&)>& fails,
                                     std::chrono::steady_clock::time_point deadline);
