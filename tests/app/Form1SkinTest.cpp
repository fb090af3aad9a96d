// The skin manager the main window's definition stores, as start-up builds it.
#include <cstdlib>
#include <filesystem>

#include "app/Editor.h"
#include "app/Form1.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/StandardComponents.h"
#include "framework/controls/StandardControls.h"
#include "skin/controls/TsPanel.h"
#include "skin/data/SkinEngineState.h"
#include "skin/data/SkinLookup.h"
#include "skin/data/TsSkinManager.h"
#include "support/SkinFiles.h"

namespace {

// Each test starts and ends with the skin folder under XDG_DATA_HOME removed, so a package left
// behind cannot change which skin a later test loads.
class MainFormSkinTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    RegisterEditorClasses();
    skins = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "vexlor-editor" / "drive_c" / "Skins";
    std::filesystem::remove_all(skins);
  }
  void TearDown() override {
    std::filesystem::remove_all(skins);
    FrameworkTest::TearDown();
  }
  std::filesystem::path skins;
};

// Building the form alone loads the built-in skin and makes its manager the default one; deleting
// the form clears the default manager and the creation hook.
TEST_F(MainFormSkinTest, TheBuiltInSkinIsInForceOnceTheWindowIsRead) {
  auto* main = new TForm1(app.get());
  TsSkinManager* manager = main->sSkinManager1;
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(DefaultManager(), manager);
  EXPECT_TRUE(manager->Active());
  EXPECT_EQ(manager->SkinName(), "BluePlastic (internal)");
  EXPECT_EQ(manager->SkinDirectory(), "c:\\Skins");
  EXPECT_EQ(manager->SkinInfo(), "5.41");
  EXPECT_TRUE(manager->FromPackage());
  EXPECT_TRUE(manager->HookInstalled());
  EXPECT_GE(FindSectionIndex(manager->Skin(), "BUTTON"), 0);
  ASSERT_EQ(manager->InternalSkins().Count(), 1);
  EXPECT_EQ(manager->InternalSkins()[0].Name, "BluePlastic (internal)");
  EXPECT_EQ(manager->InternalSkins()[0].Shadow1Color, clBlack);
  EXPECT_EQ(manager->MenuSupport().IcoLineSkin(), "ICOLINE");
  EXPECT_EQ(manager->MenuSupport().ExtraLineFont().Name(), "MS Sans Serif");
  EXPECT_EQ(manager->MenuSupport().ExtraLineFont().Height(), -11);
  // Every third-party entry keeps its default text; the property name is printed for any entry
  // that fails.
  for (int i = 0; i < ThirdPartyList::Count; ++i) {
    EXPECT_EQ(manager->ThirdParty().Text(i), ThirdPartyList::DefaultText(i)) << ThirdPartyList::PropertyName(i);
  }
  EXPECT_FALSE(SkinEngine().SkinLoading);
  delete main;
  EXPECT_EQ(DefaultManager(), nullptr);
  EXPECT_FALSE(SkinEngine().CreationHook);
}

// A package in the skin folder with the built-in skin's name, holding only an Options.dat with a
// VERSION line, is loaded in place of the built-in skin, as SkinInfo shows.
TEST_F(MainFormSkinTest, APackageOfTheSameNameInTheSkinFolderIsUsedInstead) {
  std::filesystem::create_directories(skins);
  testing_support::WriteFileBytes(
      (skins / "BluePlastic (internal).asz").string(),
      testing_support::MakePackage({{"Options.dat", testing_support::ToBytes("[GLOBALINFO]\nVERSION=9.5\n")}}));
  auto* main = new TForm1(app.get());
  EXPECT_EQ(main->sSkinManager1->SkinInfo(), "9.5");
  EXPECT_TRUE(main->sSkinManager1->FromPackage());
  delete main;
}

}  // namespace
