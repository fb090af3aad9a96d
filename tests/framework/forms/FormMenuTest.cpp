/*
 * Reads a form definition that attaches a main menu with a single File item holding Open. It then
 * checks four things: the bar is set on the native window without taking space from the stored
 * client size, choosing Open reaches the published handler, the bar survives a rebuilt window, and
 * a freed menu is detached from the form.
 */
#include <string>
#include <vector>

#include "framework/FrameworkTestSupport.h"
#include "framework/MainMenu.h"
#include "framework/MenuItem.h"
#include "framework/PropertyHelpers.h"
#include "framework/StandardComponents.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuLayout.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr const char* Definition = R"(object MenuForm: TMenuForm
  Left = 100
  Top = 80
  ClientWidth = 300
  ClientHeight = 120
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Caption = '&Open...'
        OnClick = Open1Click
      end
    end
  end
end
)";

class TMenuForm : public TForm {
 public:
  // The definition is read inside the constructor, so the menu and the Open handler are already
  // bound when new returns.
  explicit TMenuForm(TComponent* owner) : TForm(owner) { ReadDefinition(Definition, "Menu.form"); }
  std::vector<std::string> Log;
  void Open1Click(TPersistent*) { Log.push_back("open"); }
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c("TMenuForm", &TForm::StaticClassInfo());
      // The definition names Open1Click as a string, and reading looks that name up in this class
      // info.
      c.AddMethod("Open1Click", PublishedMethod<TNotifyEvent>(&TMenuForm::Open1Click));
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class FormMenuTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    RegisterStandardComponents();
  }
};

TEST_F(FormMenuTest, TheStoredMenuBarSitsOnTheWindowAboveTheStoredClientSize) {
  auto* form = new TMenuForm(app.get());
  form->Show();
  Pump();
  ASSERT_TRUE(form->Menu());
  EXPECT_EQ(GetMenu(form->Handle()), form->Menu()->Handle());
  EXPECT_EQ(form->ClientWidth(), 300);
  // The menu bar takes its height from the window frame, not from the client area, so the stored
  // 300 by 120 client size holds.
  EXPECT_EQ(form->ClientHeight(), 120);

  RECT file{};
  ASSERT_TRUE(GetMenuItemRect(form->Handle(), form->Menu()->Handle(), 0, &file));
  // The click opens File; the menu loop then waits for the keys.
  Script({[&] { backend.KeyPress(VK_DOWN); }, [&] { backend.KeyPress(VK_RETURN); }});
  // Clicking the centre of File's rectangle opens it. The scripted Down then Return pick Open
  // while the menu loop waits.
  backend.Click({(file.left + file.right) / 2, (file.top + file.bottom) / 2});
  Pump();
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(form->Log, (std::vector<std::string>{"open"}));

  // The bar follows the window when it is made again.
  form->SetBorderStyle(bsSingle);
  Pump();
  EXPECT_EQ(GetMenu(form->Handle()), form->Menu()->Handle());
  // The rebuilt window gets the bar again, and the client height is still kept at 120.
  EXPECT_EQ(form->ClientHeight(), 120);
}

TEST_F(FormMenuTest, AFreedMenuLeavesTheForm) {
  auto* form = new TMenuForm(app.get());
  form->Show();
  Pump();
  // Deleting the menu component directly must clear the form's reference and remove the bar from
  // the window.
  delete form->Menu();
  EXPECT_EQ(form->Menu(), nullptr);
  EXPECT_FALSE(GetMenu(form->Handle()));
}

}  // namespace
