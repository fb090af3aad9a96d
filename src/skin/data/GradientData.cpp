/*
 * Splits the text into non-blank ";"-separated items and reads the first four items of each group
 * of five into a stage. The caller's array is emptied first and filled only after every number
 * converts, so a conversion error leaves it empty.
 */
#include "skin/data/GradientData.h"

#include <algorithm>

#include "framework/SysUtils.h"

namespace {

std::vector<std::string_view> SplitItems(std::string_view text) {
  std::vector<std::string_view> items;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view item = text.substr(0, end);
    if (!TrimBlanks(item).empty()) {
      items.push_back(item);
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return items;
}

}  // namespace

void ParseGradientData(std::string_view text, TsGradArray& array) {
  array.clear();
  const std::vector<std::string_view> items = SplitItems(text);
  // Integer division drops an incomplete last group: eleven items give two stages.
  const std::size_t stages = items.size() / 5;
  TsGradArray parsed(stages);
  for (std::size_t i = 0; i < stages; ++i) {
    const std::string_view* group = &items[i * 5];
    TsGradStage& stage = parsed[i];
    stage.Color1 = StrToInt(group[0]);
    stage.Color2 = StrToInt(group[1]);
    // A negative share would wrap to a large byte; it means no share at all.
    stage.Percent = static_cast<std::uint8_t>(std::clamp(StrToInt(group[2]), 0, 100));
    stage.Mode = StrToInt(group[3]);
  }
  array = std::move(parsed);
}
