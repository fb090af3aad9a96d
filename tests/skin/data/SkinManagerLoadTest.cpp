// Selecting and loading skins: where a skin comes from, and what a skin
// that cannot be read leaves behind.
#include "SkinManagerFixture.h"
#include "skin/data/SkinLookup.h"

using testing_support::BuiltinName;
using testing_support::CommandLog;
using testing_support::SkinManagerTest;

namespace {

TEST_F(SkinManagerTest, TheStoredSkinLoadsWhenTheSkinDirectoryHasNoneOfThatName) {
  auto manager = NewManager();
  // Before any name is set, nothing is loaded and SkinInfo reads N/A.
  EXPECT_EQ(manager->SkinInfo(), "N/A");
  manager->SetSkinName(BuiltinName);
  EXPECT_TRUE(manager->Active());
  EXPECT_TRUE(manager->SkinWideData().Active);
  EXPECT_TRUE(manager->FromPackage());
  EXPECT_EQ(manager->SkinInfo(), "5.41");
  // A stored skin has no folder, so the skin path is empty.
  EXPECT_EQ(manager->SkinWideData().SkinPath, "");
  EXPECT_EQ(FindSectionIndex(manager->Skin(), "GLOBALINFO"), 0);
  // GLOBALINFO is the first section, so its cached index is 0. Other cached lookups such as
  // BoxChecked are filled as well.
  EXPECT_EQ(manager->IndexCache().GlobalInfo, 0);
  EXPECT_GE(manager->IndexCache().BoxChecked, 0);
  // The engine's loading flag is down again once loading ends.
  EXPECT_FALSE(SkinEngine().SkinLoading);

  manager->SetActive(false);
  EXPECT_EQ(manager->SkinInfo(), "N/A");
  EXPECT_TRUE(manager->Skin().GeneralData.empty());
  // Switching off empties the tables and resets the cached indexes to -1.
  EXPECT_EQ(manager->IndexCache().GlobalInfo, -1);
  EXPECT_EQ(manager->IndexCache().BoxChecked, -1);
  // Switched on again, the same name is selected again.
  manager->SetActive(true);
  EXPECT_EQ(manager->SkinInfo(), "5.41");
}

TEST_F(SkinManagerTest, APackageOrFolderInTheSkinDirectoryTakesPrecedenceOverTheStoredSkin) {
  // The whole name, " (internal)" included, is looked up as a file first.
  PutFile(SkinFolder() / "BluePlastic (internal).asz", PackageOfVersion("7.25"));
  auto manager = NewManager();
  manager->SetSkinName(BuiltinName);
  // The version written into the package shows that the file was loaded, not the stored skin. The
  // path is the skin directory with a trailing separator.
  EXPECT_EQ(manager->SkinInfo(), "7.25");
  EXPECT_TRUE(manager->FromPackage());
  EXPECT_EQ(manager->SkinWideData().SkinPath, (SkinFolder() / "").string());

  // With a folder of the same name as well, the package still comes first.
  PutFile(SkinFolder() / "BluePlastic (internal)" / "Options.dat",
          testing_support::ToBytes("[GLOBALINFO]\nVERSION=3.5\n"));
  manager->SetSkinName(BuiltinName);
  EXPECT_EQ(manager->SkinInfo(), "7.25");
  std::filesystem::remove(SkinFolder() / "BluePlastic (internal).asz");
  manager->SetSkinName(BuiltinName);
  // Once the package is gone, the folder is used, and its path is the folder itself.
  EXPECT_EQ(manager->SkinInfo(), "3.5");
  EXPECT_FALSE(manager->FromPackage());
  EXPECT_EQ(manager->SkinWideData().SkinPath, (SkinFolder() / "BluePlastic (internal)" / "").string());
}

TEST_F(SkinManagerTest, AnUnknownNameTakesTheFirstStoredSkinAndNoSkinAtAllSwitchesOff) {
  auto manager = NewManager();
  // A second stored skin shows that the first one is taken, not just any.
  StoreBuiltin(*manager, "Second");
  manager->SetSkinName("Nowhere");
  // The name is replaced with that of the skin actually loaded.
  EXPECT_EQ(manager->SkinName(), BuiltinName);
  EXPECT_EQ(manager->SkinInfo(), "5.41");

  auto bare = NewManager(false);
  bool before = false;
  bool after = false;
  bare->OnBeforeChange = [&](TPersistent* sender) { before = sender == bare.get(); };
  bare->OnAfterChange = [&](TPersistent* sender) { after = sender == bare.get(); };
  // With nothing to fall back on, the manager switches off but keeps the name asked for. Both
  // change events still fire, with the manager as sender.
  bare->SetSkinName("Nowhere");
  EXPECT_FALSE(bare->Active());
  EXPECT_EQ(bare->SkinName(), "Nowhere");
  EXPECT_EQ(bare->SkinInfo(), "N/A");
  EXPECT_TRUE(before);
  EXPECT_TRUE(after);
  EXPECT_FALSE(SkinEngine().SkinLoading);
}

TEST_F(SkinManagerTest, WhileSwitchedOffSettingTheNameOnlyStoresIt) {
  auto manager = NewManager();
  manager->SetActive(false);
  bool changed = false;
  manager->OnBeforeChange = [&](TPersistent*) { changed = true; };
  // While switched off, the name is only kept: there are no change events and no load.
  manager->SetSkinName(BuiltinName);
  EXPECT_EQ(manager->SkinName(), BuiltinName);
  EXPECT_FALSE(changed);
  EXPECT_TRUE(manager->Skin().GeneralData.empty());
}

TEST_F(SkinManagerTest, AFileThatIsNoPackageIsRefusedWithTheWarningAndLeavesNoSkin) {
  // A file with the package extension whose contents are not a skin package.
  PutFile(SkinFolder() / "BluePlastic (internal).asz", testing_support::ToBytes("PK\x03\x04 not a skin at all"));
  auto manager = NewManager();
  manager->SetSkinName(BuiltinName);
  ASSERT_EQ(WarningSink().Recorded().size(), 1u);
  EXPECT_EQ(WarningSink().Recorded()[0].Caption, "Warning");
  EXPECT_EQ(WarningSink().Recorded()[0].Text, "Loaded data is not a packed skin file");
  EXPECT_TRUE(errors.empty());  // the warning says it all
  // The manager ends switched off, with no skin, no loading flag and no creation hook.
  EXPECT_FALSE(manager->Active());
  EXPECT_EQ(manager->SkinInfo(), "N/A");
  EXPECT_TRUE(manager->Skin().GeneralData.empty());
  EXPECT_FALSE(SkinEngine().SkinLoading);
  EXPECT_FALSE(manager->HookInstalled());
}

TEST_F(SkinManagerTest, BrokenSkinsEndWithNoSkinAndTheErrorReportedOnce) {
  const testing_support::Bytes good = PackageOfVersion("6.0");
  // Cutting the last six bytes leaves an entry whose data stops short.
  testing_support::Bytes truncated(good.begin(), good.end() - 6);
  struct Case {
    const char* What;
    testing_support::Bytes Package;
  };
  for (const Case& c : {
           Case{"truncated entry", truncated},
           Case{"no options", testing_support::MakePackage({{"Master.bmp", testing_support::ToBytes("BM")}})},
           Case{"hostile option", PackageOfVersion("6.0", "SHADOW1OFFSET=lots\n")},
       }) {
    // In force first: a failed change must not leave the old indexes around.
    std::filesystem::remove(SkinFolder() / "BluePlastic (internal).asz");
    // Each case starts from the built-in skin in force, with any package from the previous case
    // removed.
    auto manager = NewManager();
    manager->SetSkinName(BuiltinName);
    ASSERT_EQ(manager->SkinInfo(), "5.41");
    // Only errors raised by the failed change are counted.
    errors.clear();
    PutFile(SkinFolder() / "BluePlastic (internal).asz", c.Package);
    manager->SetSkinName(BuiltinName);
    ASSERT_EQ(errors.size(), 1u) << c.What;
    // rfind at position 0 checks that the message starts with this text, including the skin's
    // name.
    EXPECT_EQ(errors[0].rfind("The skin \"BluePlastic (internal)\" cannot be used: ", 0), 0u) << errors[0];
    EXPECT_FALSE(manager->Active()) << c.What;
    EXPECT_EQ(manager->SkinInfo(), "N/A") << c.What;
    EXPECT_TRUE(manager->Skin().GeneralData.empty()) << c.What;
    EXPECT_EQ(manager->IndexCache().GlobalInfo, -1) << c.What;
    EXPECT_FALSE(SkinEngine().SkinLoading) << c.What;
    EXPECT_FALSE(manager->HookInstalled()) << c.What;
  }
  // None of the broken packages reported through the warning sink.
  EXPECT_TRUE(WarningSink().Recorded().empty());
}

TEST_F(SkinManagerTest, HueAndSaturationReloadTheSameSkinWithoutAnnouncingIt) {
  auto manager = NewManager();
  testing_support::Recording<TForm>* form = NewForm<testing_support::Recording<TForm>>();
  CommandLog log;
  form->Log = &log;
  form->HandleNeeded();
  manager->SetSkinName(BuiltinName);
  // The BUTTON colour is kept to compare after the reload.
  const int button = FindSectionIndex(manager->Skin(), "BUTTON");
  const TColor before = manager->Skin().GeneralData.at(static_cast<std::size_t>(button)).Color;

  log.clear();
  manager->SetHueOffset(120);
  // Only the stop and refresh commands are sent. Reloading the same skin brings no SKC_SKINLOADED.
  EXPECT_EQ(testing_support::Commands(testing_support::WithoutQueries(log)),
            (std::vector<WORD>{SKC_STOPANIMATION, SKC_REFRESH}));
  EXPECT_NE(manager->Skin().GeneralData.at(static_cast<std::size_t>(button)).Color, before);
  // Sections keep their indexes after the reload.
  EXPECT_EQ(FindSectionIndex(manager->Skin(), "BUTTON"), button);

  log.clear();
  manager->SetHueOffset(120);  // the value it has: nothing at all
  EXPECT_TRUE(log.empty());

  manager->SetHueOffset(0);
  // Back at 0, the original colour returns, so the offset is applied to the skin as read and not
  // to already shifted colours.
  EXPECT_EQ(manager->Skin().GeneralData.at(static_cast<std::size_t>(button)).Color, before);
  log.clear();
  manager->SetSaturation(-100);
  // Saturation reloads the same way.
  EXPECT_EQ(testing_support::Commands(testing_support::WithoutQueries(log)),
            (std::vector<WORD>{SKC_STOPANIMATION, SKC_REFRESH}));

  // Without a skin in force the value is only kept.
  manager->SetActive(false);
  log.clear();
  manager->SetHueOffset(30);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(manager->HueOffset(), 30);
}

TEST_F(SkinManagerTest, CommonSectionsLoseTheirBlanksAndReloadTheSkin) {
  auto manager = NewManager();
  manager->SetSkinName(BuiltinName);
  manager->SetCommonSections({"[EXTRA SECTION]", "COLOR = 255", "; keep my blanks", ""});
  // Blanks are removed from section and key lines. A line starting with a semicolon and an empty
  // line are kept as they are.
  EXPECT_EQ(manager->CommonSections(),
            (std::vector<std::string>{"[EXTRASECTION]", "COLOR=255", "; keep my blanks", ""}));
  const int extra = FindSectionIndex(manager->Skin(), "EXTRASECTION");
  ASSERT_GE(extra, 0);
  // After the reload, EXTRASECTION is found in the skin, with COLOR=255 read as 255.
  EXPECT_EQ(manager->Skin().GeneralData[static_cast<std::size_t>(extra)].Color, 255);
}

}  // namespace
