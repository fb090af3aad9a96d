#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BuiltinSkin.h"
#include "framework/FrameworkTestSupport.h"
#include "skin/data/SkinCommandRecorder.h"
#include "skin/data/SkinEngineState.h"
#include "skin/data/TacWarningSink.h"
#include "skin/data/TsSkinManager.h"
#include "support/SkinFiles.h"

namespace testing_support {

constexpr const char* BuiltinName = "BluePlastic (internal)";

// A headless program whose per-user data folder is a fresh folder of the
// test's own, so "c:\Skins" is empty until a test puts a skin there. Errors
// the framework would show in its box are collected instead.
class SkinManagerTest : public FrameworkTest {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataHome = std::filesystem::path(VX_TEST_OUTPUT_DIR) / "skin-manager" / info->test_suite_name() / info->name();
    std::filesystem::remove_all(dataHome);
    std::filesystem::create_directories(dataHome);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    FrameworkTest::SetUp();
    app->OnException = [this](TPersistent*, std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        errors.push_back(e.what());
      }
    };
    WarningSink().ClearRecorded();
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    unsetenv("XDG_DATA_HOME");
  }

  // The mapped "c:\Skins".
  std::filesystem::path SkinFolder() const { return dataHome / "vexlor-editor" / "drive_c" / "Skins"; }

  void PutFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    WriteFileBytes(path.string(), bytes);
  }

  // A small package whose GLOBALINFO states the version (and more lines).
  static Bytes PackageOfVersion(const std::string& version, const std::string& globalLines = "") {
    return MakePackage(
        {{"Options.dat", ToBytes("[GLOBALINFO]\nVERSION=" + version + "\n" + globalLines + "[BUTTON]\nCOLOR=255\n")}});
  }

  // A manager as the editor's definition sets it up: the built-in skin stored.
  static void StoreBuiltin(TsSkinManager& manager, const std::string& name = BuiltinName) {
    TsStoredSkin& stored = manager.InternalSkins().Add();
    stored.Name = name;
    const auto package = BuiltinSkinPackage();
    stored.Data.assign(package.begin(), package.end());
  }

  std::unique_ptr<TsSkinManager> NewManager(bool withBuiltin = true) {
    auto manager = std::make_unique<TsSkinManager>(nullptr);
    if (withBuiltin) {
      StoreBuiltin(*manager);
    }
    return manager;
  }

  std::filesystem::path dataHome;
  std::vector<std::string> errors;
};

}  // namespace testing_support
