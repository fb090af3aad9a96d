// The manager's lists: selectable skins, and the class names adapters take.
#include "SkinManagerFixture.h"
#include "framework/FormReader.h"
#include "skin/data/SkinList.h"

using testing_support::BuiltinName;
using testing_support::SkinManagerTest;
using testing_support::ToBytes;

namespace {

// Stored skins come first in each list, and ListSkins returns the first name it put there.
TEST_F(SkinManagerTest, ListSkinsOffersStoredSkinsThenFoldersOrPackagesOfTheSkinDirectory) {
  // Only a folder holding Options.dat counts as a skin.
  PutFile(SkinFolder() / "Wood" / "Options.dat", ToBytes("[GLOBALINFO]\n"));
  PutFile(SkinFolder() / "Empty Folder" / "readme.txt", ToBytes("no skin here"));
  PutFile(SkinFolder() / "Glass.asz", PackageOfVersion("1"));
  // A package's name is cut at its first dot, so Steel.v2.asz is listed as Steel.
  PutFile(SkinFolder() / "Steel.v2.asz", PackageOfVersion("1"));
  PutFile(SkinFolder() / "Upper.ASZ", PackageOfVersion("1"));  // the extension is compared exactly
  // Names starting with a dot are skipped, whether file or folder.
  PutFile(SkinFolder() / ".Hidden.asz", PackageOfVersion("1"));
  PutFile(SkinFolder() / ".HiddenFolder" / "Options.dat", ToBytes("[GLOBALINFO]\n"));
  PutFile(SkinFolder() / "notes.txt", ToBytes("stray"));

  auto manager = NewManager();
  std::vector<std::string> list;
  EXPECT_EQ(manager->ListSkins(list, slkFolders), BuiltinName);
  EXPECT_EQ(list, (std::vector<std::string>{BuiltinName, "Wood"}));
  manager->ListSkins(list, slkPackages);
  // Upper.ASZ, .Hidden.asz and notes.txt are left out, which leaves Glass and Steel.
  EXPECT_EQ(list, (std::vector<std::string>{BuiltinName, "Glass", "Steel"}));
  manager->ListSkins(list, slkAll);
  EXPECT_EQ(list, (std::vector<std::string>{BuiltinName, "Glass", "Steel", "Wood"}));

  auto bare = NewManager(false);
  // Without stored skins, the first name is the only skin folder, Wood.
  EXPECT_EQ(bare->ListSkins(list, slkFolders), "Wood");
  bare->SetSkinDirectory("c:\\Nowhere");
  // A directory that doesn't exist gives an empty list and an empty name, not an error.
  EXPECT_EQ(bare->ListSkins(list, slkAll), "");
  EXPECT_TRUE(list.empty());
}

TEST(ThirdPartyLists, EmptyTextsTakeTheirDefaultsAndEveryLineIsOneClassName) {
  ThirdPartyList texts;
  // Each CRLF-separated line becomes one class name.
  texts.SetText(ThirdPartyList::tpPanels, "TMyPanel\r\nTOtherPanel");
  TacClassNameLists lists;
  BuildClassNameLists(texts, lists);
  EXPECT_EQ(lists[ThirdPartyList::tpPanels], (std::vector<std::string>{"TMyPanel", "TOtherPanel"}));
  // Lists whose text was never set take their built-in defaults. For edits that is 18 classes,
  // from TEdit to TDBEdit.
  EXPECT_EQ(lists[ThirdPartyList::tpEdits].size(), 18u);
  EXPECT_EQ(lists[ThirdPartyList::tpEdits].front(), "TEdit");
  EXPECT_EQ(lists[ThirdPartyList::tpEdits].back(), "TDBEdit");
  EXPECT_EQ(lists[ThirdPartyList::tpGroupBoxes],
            (std::vector<std::string>{"TGroupBox", "TDBRadioGroup", "TRadioGroup"}));
  EXPECT_EQ(lists[ThirdPartyList::tpStatusBar], std::vector<std::string>{"TStatusBar"});
  // Reading a text that was never set returns its default as well.
  EXPECT_EQ(texts.Text(ThirdPartyList::tpButtons), "TButton");
  EXPECT_EQ(texts.Text(ThirdPartyList::tpCheckBoxes),
            "TCheckBox\r\nTRadioButton\r\nTDBCheckBox\r\nTDBCheckBoxEh\r\nTGroupButton");
  // Property names follow the current layout, in which index 12 is the virtual trees list.
  EXPECT_STREQ(ThirdPartyList::PropertyName(12), "ThirdVirtualTrees");
}

TEST(ThirdPartyLists, TheOlderLayoutIsMovedToWhereEachListBelongsNow) {
  ThirdPartyList texts;
  // The texts are set in the older order, one per slot.
  const char* old[ThirdPartyList::Count] = {
      "TButton", "TBitBtn", "TCheckBox", "TComboBox", "TTreeView", "TListView", "TStringGrid", "TGroupBox", "TEdit",
      "TPanel",  "W",       "X",         "TDBGridEh", "P",         "T",         "B",           "S"};
  for (int i = 0; i < ThirdPartyList::Count; ++i) {
    texts.SetText(i, old[i]);
  }
  TacClassNameLists lists;
  // Building the lists moves each text of the older layout to its current slot. For example, old
  // slot 6, TStringGrid, becomes tpGrids, and old slot 12, TDBGridEh, becomes tpGridEh.
  BuildClassNameLists(texts, lists);
  using L = ThirdPartyList;
  EXPECT_EQ(texts.Text(L::tpButtons), "TButton");
  EXPECT_EQ(texts.Text(L::tpBitBtns), "TBitBtn");
  EXPECT_EQ(texts.Text(L::tpCheckBoxes), "TCheckBox");
  EXPECT_EQ(texts.Text(L::tpComboBoxes), "TComboBox");
  EXPECT_EQ(texts.Text(L::tpTreeViews), "TTreeView");
  EXPECT_EQ(texts.Text(L::tpPanels), "TPanel");
  EXPECT_EQ(texts.Text(L::tpEdits), "TEdit");
  EXPECT_EQ(texts.Text(L::tpGroupBoxes), "TGroupBox");
  EXPECT_EQ(texts.Text(L::tpGrids), "TStringGrid");
  EXPECT_EQ(texts.Text(L::tpListViews), "TListView");
  EXPECT_EQ(texts.Text(L::tpGridEh), "TDBGridEh");
  // Slot 12 now belongs to the virtual trees. With the grid text moved out of it, it falls back to
  // its default.
  EXPECT_EQ(texts.Text(L::tpVirtualTrees), ThirdPartyList::DefaultText(L::tpVirtualTrees));
  EXPECT_EQ(texts.Text(L::tpWWEdits), "W");  // not part of the move
  // Built once, the texts are of the current layout and stay put.
  EXPECT_FALSE(texts.MoveOlderLayout());
}

// A definition of a form carrying a manager the way the editor's does.
std::string DefinitionWith(const std::string& managerLines) {
  // The binary Data property holds a 32-bit byte count followed by the built-in package, written
  // as hex digits.
  const auto package = BuiltinSkinPackage();
  testing_support::Bytes data;
  testing_support::PutU32(data, static_cast<std::uint32_t>(package.size()));
  data.insert(data.end(), package.begin(), package.end());
  // The name, directory and SkinInfo are set as in a saved definition. managerLines go in before
  // the manager's end, so a test can add properties.
  return "object Main: TForm\n"
         "  object sSkinManager1: TsSkinManager\n"
         "    InternalSkins = <\n"
         "      item\n"
         "        Name = 'BluePlastic (internal)'\n"
         "        Shadow1Color = clBlack\n"
         "        Data = {" +
         testing_support::HexDigits(data) +
         "}\n"
         "      end>\n"
         "    MenuSupport.IcoLineSkin = 'ICOLINE'\n"
         "    MenuSupport.ExtraLineFont.Name = 'MS Sans Serif'\n"
         "    SkinDirectory = 'c:\\Skins'\n"
         "    SkinName = 'BluePlastic (internal)'\n"
         "    SkinInfo = '5.41'\n" +
         managerLines +
         "  end\n"
         "end\n";
}

TEST_F(SkinManagerTest, ReadFromADefinitionTheSkinLoadsOnItsNameAndIsAnnouncedAgainWhenAllIsRead) {
  // Registers the skin classes, so the reader can create the TsSkinManager named in the text.
  RegisterSkinComponents();
  auto* form = NewForm<testing_support::Recording<TForm>>();
  testing_support::CommandLog log;
  form->Log = &log;
  form->HandleNeeded();
  std::vector<std::string> seen;
  ReadComponent(*form,
                DefinitionWith("    ThirdParty.ThirdEdits = ''\n"
                               "    ThirdParty.ThirdPanels = 'TPanel'#13#10'TMyPanel'\n"),
                "Main.form");
  auto* manager = dynamic_cast<TsSkinManager*>(form->FindComponent("sSkinManager1"));
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(DefaultManager(), manager);
  EXPECT_EQ(manager->SkinInfo(), "5.41");
  EXPECT_EQ(manager->SkinName(), "BluePlastic (internal)");
  EXPECT_EQ(manager->SkinDirectory(), "c:\\Skins");
  // The skin came from the stored package, since c:\Skins holds no skin of that name.
  EXPECT_TRUE(manager->FromPackage());
  EXPECT_TRUE(manager->HookInstalled());
  // Item properties such as Shadow1Color are read into the stored skin.
  EXPECT_EQ(manager->InternalSkins()[0].Shadow1Color, clBlack);
  // The form was being read when the name loaded the skin: it hears only the
  // announcement made when reading was done.
  EXPECT_EQ(testing_support::Commands(testing_support::WithoutQueries(log)),
            (std::vector<WORD>{SKC_SKINLOADED, SKC_STOPANIMATION, SKC_REFRESH}));
  EXPECT_EQ(manager->ClassNameLists()[ThirdPartyList::tpEdits].front(), "TEdit");
  EXPECT_EQ(manager->ClassNameLists()[ThirdPartyList::tpPanels], (std::vector<std::string>{"TPanel", "TMyPanel"}));
  delete form;
}

TEST_F(SkinManagerTest, AStoredInactiveManagerLoadsNothing) {
  RegisterSkinComponents();
  auto* form = NewForm();
  std::string text = DefinitionWith("");
  // Inserted ahead of InternalSkins, so Active = False comes before SkinName in the text.
  text.replace(text.find("    InternalSkins"), 0, "    Active = False\n");
  ReadComponent(*form, text, "Main.form");
  auto* manager = dynamic_cast<TsSkinManager*>(form->FindComponent("sSkinManager1"));
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->Active());
  // Nothing was loaded: the info reads N/A, the tables are empty and no hook is installed.
  EXPECT_EQ(manager->SkinInfo(), "N/A");
  EXPECT_TRUE(manager->Skin().GeneralData.empty());
  EXPECT_FALSE(manager->HookInstalled());
  delete form;
}

}  // namespace

namespace {

TEST_F(SkinManagerTest, OptionsStartFromTheirDefaultsAndTheDefaultManagersButtonEventsHoldForAll) {
  auto manager = NewManager();
  EXPECT_TRUE(manager->SkinnedPopups());
  EXPECT_TRUE(manager->IsDefault());
  // By default, standard forms, standard dialogs and third-party controls are all skinned.
  EXPECT_EQ(manager->SkinningRules(), srStdForms | srStdDialogs | srThirdParty);
  EXPECT_EQ(manager->SkinDirectory(), "c:\\Skins");
  EXPECT_EQ(manager->MenuSupport().IcoLineSkin(), "ICOLINE");
  EXPECT_FALSE(manager->MenuSupport().UseExtraLine());
  EXPECT_EQ(manager->MenuSupport().ExtraLineWidth(), 32);
  TacAnimEffects& effects = manager->AnimEffects();
  // Every button event is animated by default. Dialogs show with a time of 100, forms and page
  // changes with 0, and skin changes with 100.
  EXPECT_EQ(effects.Buttons.Events(), AllButtonEvents);
  EXPECT_TRUE(effects.DialogShow.Active());
  EXPECT_EQ(effects.DialogShow.Time(), 100);
  EXPECT_EQ(effects.FormShow.Time(), 0);
  EXPECT_EQ(effects.PageChange.Time(), 0);
  EXPECT_EQ(effects.SkinChanging.Time(), 100);
  EXPECT_EQ(effects.SkinChanging.Manager(), manager.get());

  effects.Buttons.SetEvents(beMouseEnter);
  // The default manager's button events are copied to the engine-wide setting.
  EXPECT_EQ(SkinEngine().AnimatedButtonEvents, beMouseEnter);
  auto second = NewManager();
  second->AnimEffects().Buttons.SetEvents(beMouseUp);  // not the default manager: its own choice only
  EXPECT_EQ(SkinEngine().AnimatedButtonEvents, beMouseEnter);
  // Restored, so the engine-wide value is back at the default.
  effects.Buttons.SetEvents(AllButtonEvents);

  // Read-only texts ignore what is written to them.
  manager->SetSkinName(BuiltinName);
  manager->SetSkinInfo("1.0");
  // SkinInfo reflects the loaded skin, 5.41 for the built-in one.
  EXPECT_EQ(manager->SkinInfo(), "5.41");
  manager->SetVersion("0");
  EXPECT_EQ(TsSkinManager::Version(), "1.0");
  // A new directory is the skin path of the skin in force at once.
  manager->SetSkinDirectory("d");
  // A bare drive letter resolves to that drive's root, d:\. That maps to a drive_d folder under
  // the per-user data folder, and the loaded skin's path follows at once.
  EXPECT_EQ(manager->ResolveSkinDirectory(), "d:\\");
  EXPECT_EQ(manager->SkinWideData().SkinPath, (dataHome / "vexlor-editor" / "drive_d" / "").string());
}

}  // namespace
