// What the windows hear from the skin manager, and in which order.
#include <algorithm>

#include "SkinManagerFixture.h"
#include "framework/controls/GraphicControl.h"
#include "skin/data/SkinnedForms.h"
#include "skin/data/TacSkinProviderLink.h"
#include "support/SkinFiles.h"

using testing_support::BuiltinName;
using testing_support::CommandLog;
using testing_support::Commands;
using testing_support::HeardCommand;
using testing_support::Hearers;
using testing_support::Recording;
using testing_support::SkinManagerTest;
using testing_support::WithoutQueries;

namespace {

// Fixture whose forms and child controls all append the skin commands they hear to one shared log,
// in the order they arrive.
class SkinManagerBroadcastTest : public SkinManagerTest {
 protected:
  Recording<TForm>* Form(const char* name) {
    auto* form = NewForm<Recording<TForm>>();
    form->SetName(name);
    form->Log = &log;
    // The handle is made at once, so the form can receive the manager's broadcast messages.
    form->HandleNeeded();
    return form;
  }
  template <class T>
  T* Child(TWinControl* parent, const char* name) {
    auto* control = new T(parent->Owner());
    control->SetName(name);
    control->SetParent(parent);
    control->Log = &log;
    return control;
  }
  void TearDown() override {
    // SkinnedForms is a global list. It is emptied before the forms go, so no later test finds
    // these forms in it.
    SkinnedForms().clear();
    SkinManagerTest::TearDown();
  }
  CommandLog log;
};

TEST_F(SkinManagerBroadcastTest, AnnouncingTellsEveryFormNewestFirstThenStopsAnimationsThenRefreshes) {
  auto* older = Form("Older");
  auto* panel = Child<Recording<TWinControl>>(older, "Panel");
  Child<Recording<TGraphicControl>>(panel, "Label");
  auto* newer = Form("Newer");
  Child<Recording<TWinControl>>(newer, "Edit");
  auto manager = NewManager();
  manager->SetSkinName(BuiltinName);

  // Forms come newest first, each followed depth-first by its children, windowed and graphic
  // alike. All five hear one command before the next is sent, each with the manager's address as
  // LPARAM.
  const std::vector<std::string> order{"Newer", "Edit", "Older", "Panel", "Label"};
  std::vector<std::string> expected;
  CommandLog expectedLog;
  for (WORD command : {SKC_SKINLOADED, SKC_STOPANIMATION, SKC_REFRESH}) {
    for (const std::string& who : order) {
      expectedLog.push_back({who, command, 0, reinterpret_cast<LPARAM>(manager.get())});
    }
  }
  // Queries asked along the way are filtered out, so only the announced commands are compared.
  EXPECT_EQ(WithoutQueries(log), expectedLog);

  log.clear();
  manager->SetActive(false);
  // Switching off sends SKC_SKINREMOVED alone, in the same order.
  EXPECT_EQ(Hearers(log, SKC_SKINREMOVED), order);
  EXPECT_EQ(Commands(WithoutQueries(log)), std::vector<WORD>(order.size(), SKC_SKINREMOVED));
}

TEST_F(SkinManagerBroadcastTest, SkinnedFormsHearItAfterTheOthersAndFormsBeingReadNotAtAll) {
  auto* plain = Form("Plain");
  auto* skinned = Form("Skinned");
  // This form says yes only to the SKC_ISSKINNED query.
  skinned->Answer = [](TMessage& m) { AnswerSkinQuery(m, SkinCommandOf(m.WParam) == SKC_ISSKINNED); };
  SkinnedForms().push_back(skinned);
  auto* reading = Form("Reading");
  reading->SetLoadingState(true);
  auto manager = NewManager();
  manager->SetSkinName(BuiltinName);
  // Plain was made first, yet it hears first, because forms in SkinnedForms that say they are
  // skinned come after the rest. Reading is still being loaded and is left out.
  EXPECT_EQ(Hearers(log, SKC_SKINLOADED), (std::vector<std::string>{"Plain", "Skinned"}));
  reading->SetLoadingState(false);
  (void)plain;
}

TEST_F(SkinManagerBroadcastTest, EachManagerNamesItselfSoReceiversCanIgnoreAnother) {
  Form("Form");
  auto first = NewManager();
  first->SetSkinName(BuiltinName);
  auto second = NewManager();
  // The first manager made is the default, and one made while it exists is not.
  EXPECT_EQ(DefaultManager(), first.get());
  EXPECT_TRUE(first->IsDefault());
  EXPECT_FALSE(second->IsDefault());
  second->SetSkinName(BuiltinName);
  log.clear();
  second->SetActive(false);
  log = WithoutQueries(log);
  ASSERT_FALSE(log.empty());
  for (const HeardCommand& heard : log) {
    EXPECT_EQ(heard.Command, SKC_SKINREMOVED);
    // Every removal carries the second manager's address, so windows can tell it apart from the
    // default manager's commands.
    EXPECT_EQ(heard.Argument, reinterpret_cast<LPARAM>(second.get()));
  }
  // The first manager's skin is untouched by the second one switching off.
  EXPECT_EQ(first->SkinInfo(), "5.41");
  EXPECT_TRUE(first->HookInstalled());
  EXPECT_FALSE(second->HookInstalled());  // only the default manager hooks

  // Setting false while another default exists changes nothing; true takes over.
  second->SetIsDefault(false);
  EXPECT_EQ(DefaultManager(), first.get());
  second->SetIsDefault(true);
  EXPECT_EQ(DefaultManager(), second.get());
  EXPECT_TRUE(first->HookInstalled());  // the thread's one hook stays with whoever made it
  EXPECT_FALSE(second->HookInstalled());
  second.reset();
  first.reset();
  // With both managers gone, no default remains and the creation hook is cleared.
  EXPECT_EQ(DefaultManager(), nullptr);
  EXPECT_FALSE(SkinEngine().CreationHook);
  // Neither left a watcher on the application window behind.
  SendMessage(app->Handle(), WM_THEMECHANGED, 0, 0);
}

TEST_F(SkinManagerBroadcastTest, TheHotWindowHearsLeaveAndTheNewOneEnter) {
  auto* form = Form("Form");
  auto* a = Child<Recording<TWinControl>>(form, "A");
  auto* b = Child<Recording<TWinControl>>(form, "B");
  a->HandleNeeded();
  b->HandleNeeded();
  auto manager = NewManager();
  const auto self = reinterpret_cast<LPARAM>(manager.get());
  log.clear();
  // Setting the window that is already hot sends nothing. A change tells the old window
  // SKC_MOUSELEAVE before the new one hears SKC_MOUSEENTER, and a null handle sends only the
  // leave.
  manager->SetHotWindow(a->Handle());
  manager->SetHotWindow(a->Handle());
  manager->SetHotWindow(b->Handle());
  manager->SetHotWindow(HWND());
  EXPECT_EQ(log, (CommandLog{{"A", SKC_MOUSEENTER, 0, self},
                             {"A", SKC_MOUSELEAVE, 0, self},
                             {"B", SKC_MOUSEENTER, 0, self},
                             {"B", SKC_MOUSELEAVE, 0, self}}));
  // The null handle also clears the hot window.
  EXPECT_FALSE(manager->HotWindow());
}

// A provider that records what the manager asks of it.
class FakeProvider : public TacSkinProviderLink {
 public:
  // Reports the manager it was made with, so a manager can tell its own providers from another's.
  explicit FakeProvider(TsSkinManager* manager) : manager_(manager) {}
  TsSkinManager* SkinManager() const override { return manager_; }
  // Counts region rebuilds instead of doing them.
  void RebuildRegion() override { ++Rebuilt; }
  int Rebuilt = 0;

 private:
  TsSkinManager* manager_;
};

// A form that hands out a provider and records its redraw switch.
class ProvidedForm : public TForm {
 public:
  using TForm::TForm;
  TacSkinProviderLink* Provider = nullptr;
  std::vector<WPARAM> Redraw;
  // Answers SKC_GETPROVIDER with the provider's address in Result and SKC_ISSKINNED with yes,
  // without passing either on. WM_SETREDRAW is recorded with its WParam and still handled as
  // usual.
  void Dispatch(TMessage& message) override {
    if (IsSkinCommand(message, SKC_GETPROVIDER)) {
      message.Result = reinterpret_cast<LRESULT>(Provider);
      return;
    }
    if (IsSkinCommand(message, SKC_ISSKINNED)) {
      AnswerSkinQuery(message, true);
      return;
    }
    if (message.Msg == WM_SETREDRAW) {
      Redraw.push_back(message.WParam);
    }
    TForm::Dispatch(message);
  }
};

TEST_F(SkinManagerBroadcastTest, FormsOfThisManagersProvidersAreLockedAndRedrawnWithNewRegions) {
  auto manager = NewManager();
  auto other = NewManager();
  FakeProvider mine(manager.get());
  FakeProvider theirs(other.get());
  auto* shown = NewForm<ProvidedForm>();
  shown->Provider = &mine;
  auto* foreign = NewForm<ProvidedForm>();
  foreign->Provider = &theirs;
  auto* hidden = NewForm<ProvidedForm>();
  hidden->Provider = &mine;
  shown->Show();
  foreign->Show();
  // This form has a handle but is never shown.
  hidden->HandleNeeded();
  // The global list is replaced outright, and all three forms say they are skinned.
  SkinnedForms() = {shown, foreign, hidden};

  manager->SetSkinName(BuiltinName);
  // Announcing locks, the refresh locks again and unlocks once with repainting.
  EXPECT_EQ(shown->Redraw, (std::vector<WPARAM>{0, 0, 1}));
  // Only the shown form of this manager gets a new region, and only once. The other manager's form
  // and the hidden form see neither locks nor rebuilds.
  EXPECT_EQ(mine.Rebuilt, 1);
  EXPECT_TRUE(foreign->Redraw.empty());
  EXPECT_TRUE(hidden->Redraw.empty());
  EXPECT_EQ(theirs.Rebuilt, 0);
}

TEST_F(SkinManagerBroadcastTest, TheCreationHookLivesWhileASkinIsInForce) {
  auto manager = NewManager();
  // A manager without a skin in force has no hook.
  EXPECT_FALSE(manager->HookInstalled());
  manager->SetSkinName(BuiltinName);
  EXPECT_TRUE(manager->HookInstalled());
  EXPECT_TRUE(SkinEngine().CreationHook);
  // The hook passes every event on: windows are still made as before.
  auto* form = Form("Made");
  EXPECT_TRUE(IsWindow(form->Handle()));
  manager->SetActive(false);
  EXPECT_FALSE(manager->HookInstalled());
  EXPECT_FALSE(SkinEngine().CreationHook);
  // Switching on again installs the hook again, and destroying the manager removes it.
  manager->SetActive(true);
  EXPECT_TRUE(manager->HookInstalled());
  manager.reset();
  EXPECT_FALSE(SkinEngine().CreationHook);
}

TEST_F(SkinManagerBroadcastTest, TheApplicationWindowsThemeChangeIsSwallowedWhilePopupsAreSkinned) {
  // Hooks run newest first, so this older one sees only what the manager lets through.
  std::vector<UINT> reached;
  // Returns an id for UnhookMainWindow. Returning false lets the message go on.
  const int older = app->HookMainWindow([&](TMessage& m) {
    reached.push_back(m.Msg);
    return false;
  });
  // The manager hooks the application window when it is made, later than the hook above, so it
  // runs first. It swallows WM_THEMECHANGED while SkinnedPopups is on, which is the default.
  auto manager = NewManager();
  SendMessage(app->Handle(), WM_THEMECHANGED, 0, 0);
  EXPECT_TRUE(reached.empty());
  manager->SetSkinnedPopups(false);
  SendMessage(app->Handle(), WM_THEMECHANGED, 0, 0);
  // With popups unskinned, the message reaches the older hook.
  EXPECT_EQ(reached, std::vector<UINT>{WM_THEMECHANGED});
  manager.reset();
  manager = nullptr;
  reached.clear();
  SendMessage(app->Handle(), WM_THEMECHANGED, 0, 0);  // unhooked with the manager
  EXPECT_EQ(reached, std::vector<UINT>{WM_THEMECHANGED});
  app->UnhookMainWindow(older);
}

}  // namespace
