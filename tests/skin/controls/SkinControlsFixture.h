#pragma once

#include <memory>
#include <string>

#include "framework/FrameworkTestSupport.h"
#include "skin/controls/TsCommonData.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/TsSkinManager.h"

namespace testing_support {

// A control of class Base that owns common skin data and lets it see every
// message first, as skinned controls do; it counts the skin commands it gets.
template <class Base>
class SkinHost : public Base {
 public:
  explicit SkinHost(TComponent* owner, int kindCode = 0) : Base(owner), SkinData(this, true) {
    SkinData.KindCode = kindCode;
  }
  TsCommonData SkinData;
  int SkinCommandsHeard = 0;

  void Dispatch(TMessage& message) override {
    if (message.Msg == SM_SKINCMD) {
      ++SkinCommandsHeard;
    }
    if (!SkinData.PreprocessMessage(message)) {
      Base::Dispatch(message);
    }
  }
};

// A headless program with a default skin manager whose skin is a few
// sections made by hand (no images), so a test can set every value.
class SkinControlsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    manager = std::make_unique<TsSkinManager>(nullptr);
    AddSection("PANEL", 0xC0C0C0);
    AddSection("GAUGE", 0x808080);
    AddSection("BUTTON", 0xE0E0E0);
  }
  void TearDown() override {
    manager.reset();
    FrameworkTest::TearDown();
  }
  TsGeneralData& AddSection(const std::string& name, TColor colour) {
    TsGeneralData section;
    section.SectionName = name;
    section.Color = colour;
    manager->Skin().GeneralData.push_back(section);
    return manager->Skin().GeneralData.back();
  }
  TsGeneralData& Section(const std::string& name) {
    for (TsGeneralData& section : manager->Skin().GeneralData) {
      if (section.SectionName == name) {
        return section;
      }
    }
    throw std::runtime_error("no section " + name);
  }

  std::unique_ptr<TsSkinManager> manager;
};

}  // namespace testing_support
