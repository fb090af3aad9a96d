#pragma once

#include <memory>
#include <vector>

#include "framework/Persistent.h"

class TCollectionItem : public TPersistent {};

// An ordered list of items of one class, written in stored definitions as
// "< item ... end item ... end >".
class TCollection : public TPersistent {
 public:
  virtual TCollectionItem& AddItem() = 0;
  virtual void Clear() = 0;
  virtual int Count() const = 0;
};

template <class Item>
class TOwnedCollection : public TCollection {
 public:
  Item& Add() { return *items_.emplace_back(std::make_unique<Item>()); }
  TCollectionItem& AddItem() override { return Add(); }
  void Clear() override { items_.clear(); }
  int Count() const override { return static_cast<int>(items_.size()); }
  Item& Items(int index) const { return *items_.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<std::unique_ptr<Item>> items_;
};
