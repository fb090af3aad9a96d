#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "skin/data/TsStoredSkin.h"

// The skins a skin manager carries inside its form definition.
class TsStoredSkins : public TCollection {
 public:
  TsStoredSkin& Add() { return *items_.emplace_back(std::make_unique<TsStoredSkin>()); }
  TCollectionItem& AddItem() override { return Add(); }
  int Count() const override { return static_cast<int>(items_.size()); }
  TsStoredSkin& operator[](int index) { return *items_.at(static_cast<std::size_t>(index)); }
  const TsStoredSkin& operator[](int index) const { return *items_.at(static_cast<std::size_t>(index)); }
  void Delete(int index) {
    if (index >= 0 && index < Count()) {
      items_.erase(items_.begin() + index);
    }
  }
  void Clear() override { items_.clear(); }

  // The first item whose Name equals name exactly, or none.
  const TsStoredSkin* Find(std::string_view name) const {
    for (const auto& item : items_) {
      if (item->Name == name) {
        return item.get();
      }
    }
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<TsStoredSkin>> items_;
};
