#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/Persistent.h"

// The class names of standard controls that window adapters skin, one list
// per kind of adapter. Each list is stored as text, one class name per line
// (CR LF between them); the index chooses the adapter.
class ThirdPartyList : public TPersistent {
 public:
  static constexpr int Count = 17;
  enum Index {
    tpEdits,
    tpButtons,
    tpBitBtns,
    tpCheckBoxes,
    tpComboBoxes,
    tpGrids,
    tpGroupBoxes,
    tpListViews,
    tpPanels,
    tpTreeViews,
    tpWWEdits,
    tpGridEh,
    tpVirtualTrees,
    tpPageControl,
    tpTabControl,
    tpToolBar,
    tpStatusBar,
  };

  // Reading or writing a list by index touches the stored text only.
  const std::string& Text(int index) const { return texts_.at(static_cast<std::size_t>(index)); }
  void SetText(int index, const std::string& text) { texts_.at(static_cast<std::size_t>(index)) = text; }

  // "ThirdEdits" for index 0 and so on.
  static const char* PropertyName(int index);
  // The list every index starts from, as stored text.
  static std::string DefaultText(int index);

  // Texts written by an older version kept the lists in other places: moves
  // them to where they belong now. True when the texts were of that layout.
  bool MoveOlderLayout();

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  std::array<std::string, Count> texts_;
};

using TacClassNameLists = std::array<std::vector<std::string>, ThirdPartyList::Count>;

// Moves an older layout, fills every empty text with its default list and
// splits each text into its class names.
void BuildClassNameLists(ThirdPartyList& texts, TacClassNameLists& lists);
// Writes the lists back as texts.
void StoreClassNameLists(const TacClassNameLists& lists, ThirdPartyList& texts);
