/*
 * Tests how a parent lays out its children: Align stacks children along the edges and gives the
 * rest to the client-aligned one, and Anchors keep the chosen distances as the parent resizes.
 * Bounds turns a control's rectangle into "left,top,right,bottom" text so expectations compare as
 * strings. Child makes either a windowed or a graphic child, so both kinds go through the same
 * layout.
 */
#include <string>
#include <vector>

#include "framework/FrameworkTestSupport.h"
#include "framework/controls/GraphicControl.h"

namespace {

std::string Bounds(const TControl& c) {
  const RECT r = c.BoundsRect();
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class AlignTest : public FrameworkTest {
 protected:
  // Bounds are set before anchors and align, so the given rectangle is the start that anchors
  // measure from and that alignment then replaces; `r` holds edges and becomes width and height
  // here.
  TControl* Child(TWinControl* parent, bool windowed, RECT r, TAlign align, TAnchors anchors = akLeft | akTop) {
    TControl* c = windowed ? static_cast<TControl*>(new TWinControl(parent)) : new TGraphicControl(parent);
    c->SetParent(parent);
    c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    c->SetAnchors(anchors);
    c->SetAlign(align);
    return c;
  }
};

TEST_F(AlignTest, AlignedChildrenShareTheClientAreaInEdgeOrderAndFollowResizes) {
  // The layout is checked both before the form's window exists and after it is shown.
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "with a window" : "before the window exists");
    auto* panel = new TWinControl(app.get());
    TForm* form = NewForm();
    panel->SetParent(form);
    panel->SetBounds(0, 0, 200, 100);
    if (shown) {
      form->Show();
    }
    // Made first, the client child still gets only the room the edge-aligned children leave: in
    // the 200x100 panel, 30..160 by 30..85.
    TControl* client = Child(panel, true, {0, 0, 5, 5}, alClient);
    TControl* top2 = Child(panel, false, {0, 50, 10, 60}, alTop);
    TControl* top1 = Child(panel, true, {0, 0, 10, 20}, alTop);
    TControl* bottom = Child(panel, false, {0, 0, 10, 15}, alBottom);
    TControl* left = Child(panel, false, {0, 0, 30, 10}, alLeft);
    TControl* right = Child(panel, true, {0, 0, 40, 10}, alRight);
    EXPECT_EQ(Bounds(*top1), "0,0,200,20");
    EXPECT_EQ(Bounds(*top2), "0,20,200,30");  // stored lower, placed below the first
    EXPECT_EQ(Bounds(*bottom), "0,85,200,100");
    EXPECT_EQ(Bounds(*left), "0,30,30,85");
    EXPECT_EQ(Bounds(*right), "160,30,200,85");
    EXPECT_EQ(Bounds(*client), "30,30,160,85");

    // The parent grows to 300x150: the bottom child moves to 135..150 and the client widens to
    // 30..260 by 30..135.
    panel->SetBounds(0, 0, 300, 150);
    EXPECT_EQ(Bounds(*bottom), "0,135,300,150");
    EXPECT_EQ(Bounds(*right), "260,30,300,135");
    EXPECT_EQ(Bounds(*client), "30,30,260,135");
    // A hidden control gives its room to the others.
    top2->SetVisible(false);
    EXPECT_EQ(Bounds(*client), "30,20,260,135");
    if (shown) {
      RECT r{};
      GetWindowRect(static_cast<TWinControl*>(client)->Handle(), &r);
      // 260 - 30 = 230 and 135 - 20 = 115: the platform window has the same size as the control.
      EXPECT_EQ(r.right - r.left, 230);
      EXPECT_EQ(r.bottom - r.top, 115);
    }
    delete form;  // takes its children with it
  }
}

// Each child starts at 20,10,60,30 in a 200x100 panel that grows by 100 across and 50 down. With
// no anchors the control keeps its place relative to the middle, so it moves by half the growth:
// left 20 + 50 = 70, top 10 + 25 = 35.
TEST_F(AlignTest, AnchorsKeepDistancesToTheEdgesTheyName) {
  auto* panel = new TWinControl(app.get());
  TForm* form = NewForm();
  panel->SetParent(form);
  panel->SetBounds(0, 0, 200, 100);
  struct Case {
    const char* Name;
    TAnchors Anchors;
    const char* After;
  };
  const std::vector<Case> cases = {
      {"left top stays", akLeft | akTop, "20,10,60,30"},
      {"right moves with the right edge", akRight | akTop, "120,10,160,30"},
      {"left and right stretch", akLeft | akRight | akTop, "20,10,160,30"},
      {"bottom moves down", akLeft | akBottom, "20,60,60,80"},
      {"all four stretch both ways", akLeft | akTop | akRight | akBottom, "20,10,160,80"},
      {"none keeps its place to the middle", 0, "70,35,110,55"},
  };
  std::vector<TControl*> children;
  for (const Case& c : cases) {
    // Children at even positions are windowed and the rest graphic, so the anchor rules run on
    // both kinds.
    children.push_back(Child(panel, children.size() % 2 == 0, {20, 10, 60, 30}, alNone, c.Anchors));
  }
  panel->SetBounds(0, 0, 300, 150);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].Name);
    EXPECT_EQ(Bounds(*children[i]), cases[i].After);
  }
  // Back to the first size: back to the first places.
  panel->SetBounds(0, 0, 200, 100);
  for (TControl* c : children) {
    EXPECT_EQ(Bounds(*c), "20,10,60,30");
  }
}

}  // namespace
