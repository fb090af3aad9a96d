/*
 * Keeps a Fenwick tree beside a copy of the counts: tree_[k] sums the values ending at element k-1
 * over a span the size of k's lowest set bit. Set walks up and Before walks down O(log n) nodes;
 * Find descends by powers of two. values_ and total_ make Value and Total free.
 */
#include "platform/controls/edit/PrefixSums.h"

#include <utility>

void PrefixSums::Assign(std::vector<long long>&& values) {
  values_ = std::move(values);
  values_.shrink_to_fit();
  tree_.assign(values_.size() + 1, 0);
  tree_.shrink_to_fit();
  total_ = 0;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    total_ += values_[i];
    tree_[i + 1] += values_[i];
    // ~(i+1)+1 is -(i+1), so this adds the lowest set bit; each finished node feeds its parent
    // once, building the tree in O(n).
    const std::size_t parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
    if (parent < tree_.size()) {
      tree_[parent] += tree_[i + 1];
    }
  }
}

void PrefixSums::Set(std::size_t i, long long value) {
  const long long delta = value - values_[i];
  if (delta == 0) {
    return;
  }
  values_[i] = value;
  total_ += delta;
  for (std::size_t k = i + 1; k < tree_.size(); k += k & (~k + 1)) {
    tree_[k] += delta;
  }
}

long long PrefixSums::Before(std::size_t i) const {
  long long sum = 0;
  for (std::size_t k = i; k > 0; k -= k & (~k + 1)) {
    sum += tree_[k];
  }
  return sum;
}

std::size_t PrefixSums::Find(long long sum) const {
  if (sum < 0) {
    return 0;
  }
  std::size_t pos = 0;
  std::size_t step = 1;
  while (step * 2 < tree_.size()) {
    step *= 2;
  }
  // E.g. values {3,0,2} and sum 3: tree[2]=3 fits, giving pos 2 and sum 0; tree[3]=2 does not, so
  // the result is element 2 and the zero-valued element 1 is passed over.
  for (; step > 0; step /= 2) {
    if (pos + step < tree_.size() && tree_[pos + step] <= sum) {
      pos += step;
      sum -= tree_[pos];
    }
  }
  return pos;  // elements [0, pos) sum to at most the original sum
}
