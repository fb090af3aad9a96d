/*
 * Maps the 17 class-name lists to stored text properties and back. PropertyNames and DefaultLists
 * are indexed by ThirdPartyList::Index, so their order must follow the enum. TextProperty builds
 * one reader per index at compile time, accepting plain or code-page text. BuildClassNameLists
 * converts texts into lists, and StoreClassNameLists writes them back.
 */
#include "skin/data/ThirdPartyList.h"

#include "framework/ClassInfo.h"
#include "framework/PropertyHelpers.h"
#include "skin/data/TextLines.h"

namespace {

// Entry i is the stored property name for Index value i.
constexpr std::array<const char*, ThirdPartyList::Count> PropertyNames = {
    "ThirdEdits",        "ThirdButtons",     "ThirdBitBtns",    "ThirdCheckBoxes", "ThirdComboBoxes", "ThirdGrids",
    "ThirdGroupBoxes",   "ThirdListViews",   "ThirdPanels",     "ThirdTreeViews",  "ThirdWWEdits",    "ThirdGridEh",
    "ThirdVirtualTrees", "ThirdPageControl", "ThirdTabControl", "ThirdToolBar",    "ThirdStatusBar",
};

// Built once on first call; entry i is the default list for Index value i.
const std::array<std::vector<const char*>, ThirdPartyList::Count>& DefaultLists() {
  static const std::array<std::vector<const char*>, ThirdPartyList::Count> lists = {{
      {"TEdit", "TMemo", "TMaskEdit", "TLabeledEdit", "THotKey", "TListBox", "TCheckListBox", "TDBListBox", "TRichEdit",
       "TDBMemo", "TSynEdit", "TSynMemo", "TDBSynEdit", "TDBLookupListBox", "TDBRichEdit", "TDBCtrlGrid",
       "TDateTimePicker", "TDBEdit"},
      {"TButton"},
      {"TBitBtn"},
      {"TCheckBox", "TRadioButton", "TDBCheckBox", "TDBCheckBoxEh", "TGroupButton"},
      {"TComboBox", "TColorBox", "TDBComboBox"},
      {"TStringGrid", "TDrawGrid", "TRichView", "TDBRichViewEdit", "TRichViewEdit", "TDBRichView", "TwwDBGrid",
       "TAdvStringGrid", "TDBAdvGrid", "TValueListEditor", "TDBGrid"},
      {"TGroupBox", "TDBRadioGroup", "TRadioGroup"},
      {"TListView"},
      {"TPanel", "TDBCtrlPanel"},
      {"TTreeView", "TRzTreeView", "TDBTreeView"},
      {"TDBLookupComboBox", "TwwDBComboBox", "TwwDBCustomCombo", "TwwDBCustomLookupCombo"},
      {"TDBGridEh"},
      {"TVirtualStringTree", "TVirtualStringTreeDB", "TEasyListview", "TVirtualExplorerListview",
       "TVirtualExplorerTreeview", "TVirtualExplorerTree", "TVirtualDrawTree"},
      {"TPageControl"},
      {"TTabControl"},
      {"TToolBar"},
      {"TStatusBar"},
  }};
  return lists;
}

// Puts CR LF between lines with none after the last: {"TButton","TBitBtn"} gives
// "TButton\r\nTBitBtn", and no lines give "".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += (i ? "\r\n" : "") + lines[i];
  }
  return text;
}

// Code-page text contributes its UTF-8 form; any other value goes through Expect as a string for
// this property.
template <int Index>
TPropertyInfo TextProperty() {
  return {PropertyNames[Index],
          [](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            std::string text;
            if (const auto* codePage = std::get_if<TCodePageText>(&value)) {
              text = codePage->Utf8;
            } else {
              text = property_detail::Expect<std::string>(value, "string", PropertyNames[Index], context);
            }
            property_detail::Target<ThirdPartyList>(object, context).SetText(Index, text);
          },
          {}};
}

// The fold adds one property per index, from 0 to Count-1 in order.
template <int... Index>
void AddTextProperties(TClassInfo& info, std::integer_sequence<int, Index...>) {
  (info.AddProperty(TextProperty<Index>()), ...);
}

}  // namespace

// at() throws std::out_of_range for an index outside 0..16.
const char* ThirdPartyList::PropertyName(int index) { return PropertyNames.at(static_cast<std::size_t>(index)); }

std::string ThirdPartyList::DefaultText(int index) {
  const auto& names = DefaultLists().at(static_cast<std::size_t>(index));
  return JoinLines(std::vector<std::string>(names.begin(), names.end()));
}

bool ThirdPartyList::MoveOlderLayout() {
  // The older layout is recognised when the edits text is exactly "TButton" or the buttons text is
  // exactly "TBitBtn".
  if (texts_[tpEdits] != "TButton" && texts_[tpButtons] != "TBitBtn") {
    return false;
  }
  // A copy is taken first because slots are overwritten before they are read again; tpButtons, for
  // example, is written before tpBitBtns reads it. Slots not assigned below keep their text.
  const std::array<std::string, Count> old = texts_;
  texts_[tpButtons] = old[tpEdits];
  texts_[tpBitBtns] = old[tpButtons];
  texts_[tpCheckBoxes] = old[tpBitBtns];
  texts_[tpComboBoxes] = old[tpCheckBoxes];
  texts_[tpTreeViews] = old[tpComboBoxes];
  texts_[tpPanels] = old[tpTreeViews];
  texts_[tpEdits] = old[tpPanels];
  texts_[tpGroupBoxes] = old[tpListViews];
  texts_[tpGrids] = old[tpGroupBoxes];
  texts_[tpListViews] = old[tpGrids];
  texts_[tpGridEh] = old[tpVirtualTrees];
  // This slot's old text moved to tpGridEh, so it restarts from its default.
  texts_[tpVirtualTrees] = DefaultText(tpVirtualTrees);
  return true;
}

void BuildClassNameLists(ThirdPartyList& texts, TacClassNameLists& lists) {
  texts.MoveOlderLayout();
  for (int i = 0; i < ThirdPartyList::Count; ++i) {
    // Empty texts are filled with defaults in texts itself, so the stored text changes too.
    if (texts.Text(i).empty()) {
      texts.SetText(i, ThirdPartyList::DefaultText(i));
    }
    lists[static_cast<std::size_t>(i)] = TextLines(texts.Text(i));
  }
}

// Each list is joined with CR LF between names.
void StoreClassNameLists(const TacClassNameLists& lists, ThirdPartyList& texts) {
  for (int i = 0; i < ThirdPartyList::Count; ++i) {
    texts.SetText(i, JoinLines(lists[static_cast<std::size_t>(i)]));
  }
}

const TClassInfo& ThirdPartyList::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("ThirdPartyList", &TPersistent::StaticClassInfo());
    AddTextProperties(c, std::make_integer_sequence<int, Count>());
    return c;
  }();
  return info;
}
