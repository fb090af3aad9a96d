// The edit control's model and layout on a 10 MB text: loading and scrolling
// to the end against a memchr line count of the same bytes; and one keystroke
// with the visible lines laid out again, near the end of 10 MB and near the
// start of 100 MB, against the same in a 1 KB text.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstring>
#include <string>

#include "Ratios.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/edit/EditController.h"
#include "platform/window/VirtualKeys.h"

namespace {

const std::string& TextOfSize(std::size_t bytes) {
  static std::string huge;
  static std::string big;
  static std::string small;
  std::string& text = bytes > (32u << 20) ? huge : bytes > 4096 ? big : small;
  if (text.empty()) {
    const std::string line = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.\r\n";
    while (text.size() + line.size() <= bytes) {
      text += line;
    }
  }
  return text;
}

FontRequest MemoFont() {
  FontRequest font;
  font.FaceName = "MS Sans Serif";
  font.Height = -11;
  font.Weight = FontRequest::BoldWeight;
  return font;
}

// Shaping is measured as it costs the first time, not from the engine's cache.
struct UncachedShaping {
  UncachedShaping() { TextEngine::Instance().SetLayoutCacheCapacity(0); }
  ~UncachedShaping() { TextEngine::Instance().SetLayoutCacheCapacity(TextEngine::DefaultLayoutCacheCapacity); }
};

void BM_MemchrLineCount(benchmark::State& state) {
  const std::string& text = TextOfSize(10u << 20);
  for (auto _ : state) {
    std::size_t lines = 1;
    const char* p = text.data();
    const char* end = p + text.size();
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
      ++lines;
      ++p;
    }
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_MemchrLineCount)->Unit(benchmark::kMillisecond);

void BM_EditLoadAndScrollToEnd(benchmark::State& state) {
  const std::string& text = TextOfSize(10u << 20);
  const UncachedShaping uncached;
  for (auto _ : state) {
    EditModel model;
    EditLayout layout(model, MemoFont());
    EditController edit(model, layout, ES_MULTILINE | ES_AUTOVSCROLL);
    layout.SetViewSize(581, 285);
    edit.SetText(text);
    layout.ScrollToLine(INT_MAX);
    benchmark::DoNotOptimize(layout.VisibleLines());
  }
}
BENCHMARK(BM_EditLoadAndScrollToEnd)->Unit(benchmark::kMillisecond);

void TypeOneCharacter(benchmark::State& state, std::size_t bytes, bool nearTheStart = false) {
  const UncachedShaping uncached;
  EditModel model;
  EditLayout layout(model, MemoFont());
  EditController edit(model, layout, ES_MULTILINE | ES_AUTOVSCROLL);
  layout.SetViewSize(581, 285);
  edit.SetText(TextOfSize(bytes));
  edit.LimitText(0);
  // The caret in the middle of a line near the end (or the start) of the text.
  const int position = model.PositionOf({nearTheStart ? 2 : model.ParagraphCount() - 3, 20});
  edit.SetSel(position, position);
  edit.ScrollCaret();
  layout.VisibleLines();
  // The first keystroke brings the text's gap to the caret, once.
  edit.Char("x");
  edit.KeyDown(VK_BACK, false, false);
  layout.VisibleLines();
  for (auto _ : state) {
    edit.Char("x");
    benchmark::DoNotOptimize(layout.VisibleLines());
    edit.KeyDown(VK_BACK, false, false);
    benchmark::DoNotOptimize(layout.VisibleLines());
  }
}

void BM_EditTypeInto10MB(benchmark::State& state) { TypeOneCharacter(state, 10u << 20); }
BENCHMARK(BM_EditTypeInto10MB)->Unit(benchmark::kMicrosecond);

void BM_EditTypeNearTheStartOf100MB(benchmark::State& state) { TypeOneCharacter(state, 100u << 20, true); }
BENCHMARK(BM_EditTypeNearTheStartOf100MB)->Unit(benchmark::kMicrosecond);

void BM_EditTypeInto1KB(benchmark::State& state) { TypeOneCharacter(state, 1024); }
BENCHMARK(BM_EditTypeInto1KB)->Unit(benchmark::kMicrosecond);

const bool ratios = ExpectRatio("BM_EditLoadAndScrollToEnd", "BM_MemchrLineCount", 50) &&
                    ExpectRatio("BM_EditTypeInto10MB", "BM_EditTypeInto1KB", 3) &&
                    ExpectRatio("BM_EditTypeNearTheStartOf100MB", "BM_EditTypeInto1KB", 3);

}  // namespace
