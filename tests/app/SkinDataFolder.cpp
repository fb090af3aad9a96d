// The editor's windows read their skin directory from the per-user data
// folder; these tests give them a fresh, empty one, so whatever skins the
// person running them keeps there cannot change the results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class EmptyDataFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::filesystem::path folder = std::filesystem::path(VX_TEST_OUTPUT_DIR) / "app-data-home";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new EmptyDataFolder);

}  // namespace
