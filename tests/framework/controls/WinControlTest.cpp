/*
 * Checks that a form and its windowed child get native windows only when a handle is first asked
 * for. Each window's class name comes from the framework class name, and the form's window is
 * owned by the application's window. TSampleForm overrides ClassInfo so that its window class is
 * named after itself rather than TForm.
 */
#include "framework/FrameworkTestSupport.h"
#include "framework/PropertyHelpers.h"

namespace {

class TSampleForm : public TForm {
 public:
  explicit TSampleForm(TComponent* owner) : TForm(owner) {}
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info("TSampleForm", &TForm::StaticClassInfo());
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

std::string ClassNameOf(HWND h) {
  char name[64] = {};
  GetClassName(h, name, sizeof name);
  return name;
}

class WinControlTest : public FrameworkTest {};

TEST_F(WinControlTest, WindowIsMadeOnDemandWithTheControlsClassName) {
  auto* form = new TSampleForm(app.get());
  auto* child = new TWinControl(form);
  child->SetParent(form);
  child->SetBounds(10, 20, 100, 50);
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_FALSE(child->HandleAllocated());
  // Asking for the child's handle also makes the parent form's window, which the child's window
  // needs as its parent.
  const HWND h = child->Handle();
  ASSERT_TRUE(form->HandleAllocated());
  EXPECT_EQ(ClassNameOf(form->Handle()), "TSampleForm");
  EXPECT_EQ(ClassNameOf(h), "TWinControl");
  EXPECT_EQ(GetParent(h), form->Handle());
  EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), app->Handle());
  EXPECT_EQ(ClassNameOf(app->Handle()), "TApplication");
  RECT r{};
  GetWindowRect(h, &r);
  // A null source window maps from screen coordinates into the form's client coordinates, so the
  // rectangle can be compared with the SetBounds values.
  MapWindowPoints(HWND(), form->Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(FindControl(h), child);
}

}  // namespace
