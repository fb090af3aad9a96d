#pragma once

#include <cstddef>
#include <vector>

// Running totals over a sequence of counts (a Fenwick tree): changing one
// count, the total before an element and finding the element that holds a
// running total all cost O(log n), so an edit in a long text does not walk
// every paragraph after it.
class PrefixSums {
 public:
  void Assign(const std::vector<long long>& values) { Assign(std::vector<long long>(values)); }
  void Assign(std::vector<long long>&& values);
  std::size_t Size() const { return values_.size(); }
  long long Value(std::size_t i) const { return values_[i]; }
  void Set(std::size_t i, long long value);
  // Sum of the elements before i (i may be Size()).
  long long Before(std::size_t i) const;
  long long Total() const { return total_; }
  // The element whose range [Before(i), Before(i) + Value(i)) holds `sum`;
  // Size() when sum >= Total(). Elements of value 0 are skipped.
  std::size_t Find(long long sum) const;

 private:
  std::vector<long long> values_;
  std::vector<long long> tree_;
  long long total_ = 0;
};
