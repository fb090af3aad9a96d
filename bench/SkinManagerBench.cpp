// Selecting the built-in skin on the editor's own main window (loading it,
// preparing the index cache, announcing it to the window and every control on
// it, refreshing them) beside loading the same skin's data alone: what the
// manager adds to a skin change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "BuiltinSkin.h"
#include "Ratios.h"
#include "app/Form1.h"
#include "framework/StandardComponents.h"
#include "framework/controls/StandardControls.h"
#include "framework/forms/Application.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Controls.h"
#include "platform/menu/MenuLoop.h"
#include "platform/window/Clock.h"
#include "platform/window/WindowSystem.h"
#include "skin/data/SkinLoad.h"
#include "skin/data/TsSkinManager.h"

namespace {

constexpr const char* BuiltinName = "BluePlastic (internal)";

// The main window as start-up builds it, shown, with an empty skin folder so
// the stored skin is the one selected.
struct EditorSession {
  EditorSession() : system(clock, backend) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "vx_bench-skin-manager";
    std::filesystem::create_directories(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    RegisterControlClasses();
    InstallMenus(system);
    RegisterStandardComponents();
    RegisterStandardControls();
    RegisterSkinComponents();
    application = std::make_unique<TApplication>();
    main = new TForm1(application.get());
    main->Show();
    system.PumpPending();
  }
  VirtualClock clock{0};
  HeadlessBackend backend;
  WindowSystem system;
  std::unique_ptr<TApplication> application;
  TForm1* main = nullptr;
};

void BM_SelectSkinOnTheMainWindow(benchmark::State& state) {
  EditorSession session;
  TsSkinManager& manager = *session.main->sSkinManager1;
  for (auto _ : state) {
    manager.SetSkinName(BuiltinName);
    benchmark::DoNotOptimize(manager.Skin().GeneralData.data());
  }
  if (manager.SkinInfo() != "5.41") {
    state.SkipWithError("the built-in skin is not in force");
  }
}
BENCHMARK(BM_SelectSkinOnTheMainWindow)->Unit(benchmark::kMicrosecond);

void BM_LoadSkinDataAlone(benchmark::State& state) {
  TsStoredSkin stored;
  stored.Name = BuiltinName;
  const auto package = BuiltinSkinPackage();
  stored.Data.assign(package.begin(), package.end());
  for (auto _ : state) {
    TsSkinTables skin;
    LoadSkinFromStored(stored, {}, skin);
    benchmark::DoNotOptimize(skin.GeneralData.data());
  }
}
BENCHMARK(BM_LoadSkinDataAlone)->Unit(benchmark::kMicrosecond);

const bool declared = ExpectRatio("BM_SelectSkinOnTheMainWindow", "BM_LoadSkinDataAlone", 5.0);

}  // namespace
