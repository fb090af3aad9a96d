// Opening the file dialog on a folder of 10,000 files against the plainest
// listing of the same folder: readdir collecting the names. The dialog model
// also asks each entry's type, filters by pattern, converts names for display
// and sorts them naturally, so it may cost a small multiple of that. The
// dialog window on the same folder (made, filled, shown and painted up to its
// first idle moment, then cancelled) must stay within 10 times the listing.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Ratios.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/FileDialogModel.h"
#include "platform/window/Clock.h"
#include "platform/window/MemoryBackend.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, removed at exit.
struct BigFolder {
  BigFolder() : path(fs::temp_directory_path() / ("vx-bench-folder-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
    for (int i = 1; i <= 10000; ++i) {
      std::ofstream(path / ("document " + std::to_string(i) + (i % 10 == 0 ? ".txt" : ".key")));
    }
  }
  ~BigFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

const fs::path& Folder() {
  static BigFolder folder;
  return folder.path;
}

void BM_FileDialogList10k(benchmark::State& state) {
  const std::vector<FileFilter> filters{{"KEY Files (*.KEY)", {"*.KEY"}}};
  for (auto _ : state) {
    FileDialogModel model(FileDialogModel::Kind::Open, filters, 1, Folder());
    benchmark::DoNotOptimize(model.Entries().data());
  }
}
BENCHMARK(BM_FileDialogList10k)->Unit(benchmark::kMillisecond);

void BM_FileDialogWindow10k(benchmark::State& state) {
  VirtualClock clock;
  MemoryBackend backend;
  WindowSystem system(clock, backend);
  const std::string filter = FilterFromFramework("KEY Files (*.KEY)|*.KEY");
  const std::string folder = Folder().string();
  // The first time the dialog waits for input it has been shown and painted:
  // Esc cancels it there.
  bool shown = false;
  backend.SetIdleHandler([&] {
    if (shown)
      return false;
    shown = true;
    backend.KeyPress(VK_ESCAPE);
    return true;
  });
  for (auto _ : state) {
    shown = false;
    char file[260] = {};
    OPENFILENAME ofn;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.c_str();
    benchmark::DoNotOptimize(GetOpenFileName(&ofn));
    if (!shown || CommDlgExtendedError() != 0)
      state.SkipWithError("the dialog did not run");
  }
}
BENCHMARK(BM_FileDialogWindow10k)->Unit(benchmark::kMillisecond);

void BM_ReaddirList10k(benchmark::State& state) {
  const std::string folder = Folder().string();
  for (auto _ : state) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    while (dirent* e = ::readdir(dir)) {
      names.emplace_back(e->d_name);
    }
    ::closedir(dir);
    benchmark::DoNotOptimize(names.data());
  }
}
BENCHMARK(BM_ReaddirList10k)->Unit(benchmark::kMillisecond);

const bool ratios = ExpectRatio("BM_FileDialogList10k", "BM_ReaddirList10k", 10.0) &&
                    ExpectRatio("BM_FileDialogWindow10k", "BM_ReaddirList10k", 10.0);

}  // namespace
