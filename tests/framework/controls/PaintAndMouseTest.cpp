/*
 * Checks how TGraphicControl children of a form and of a windowed TCustomControl paint and receive
 * mouse input. They paint in their own coordinates, clipped to their own rectangle, with later
 * siblings drawn on top. Mouse, enter/leave, click and cursor go to the topmost child under the
 * pointer, and a pressed child keeps the mouse until release. TSwatch and TBoard log enter and
 * leave messages into a shared vector before passing each message on. The fixture places two
 * overlapping swatches on the form and one on the board, shows the form and pumps messages.
 */
#include <string>
#include <vector>

#include "framework/FrameworkTestSupport.h"
#include "framework/controls/CustomControl.h"
#include "framework/controls/GraphicControl.h"

namespace {

// A graphic control that fills more than its rectangle, so clipping shows,
// and logs what the mouse does to it.
class TSwatch : public TGraphicControl {
 public:
  explicit TSwatch(TComponent* owner) : TGraphicControl(owner) {}
  std::vector<std::string>* Log = nullptr;
  RECT PaintedClip{};

 protected:
  // Records the clip rectangle it was given and fills 50 pixels past every edge, so any missing
  // clipping would show in the pixels around the swatch.
  void Paint() override {
    PaintedClip = Canvas().ClipRect();
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect({-50, -50, Width() + 50, Height() + 50});
  }
  // Logs before passing the message to the base Dispatch, so entries appear in the order the
  // messages arrive.
  void Dispatch(TMessage& m) override {
    if (Log && m.Msg == CM_MOUSEENTER) {
      Log->push_back(Name() + " enter");
    } else if (Log && m.Msg == CM_MOUSELEAVE) {
      Log->push_back(Name() + " leave");
    }
    TGraphicControl::Dispatch(m);
  }
};

class TBoard : public TCustomControl {
 public:
  explicit TBoard(TComponent* owner) : TCustomControl(owner) {}
  std::vector<std::string>* Log = nullptr;

 protected:
  // Paints the whole client area white so that pixels beside its graphic child can be told apart.
  void Paint() override {
    Canvas().Brush().SetColor(clWhite);
    Canvas().FillRect(ClientRect());
  }
  void Dispatch(TMessage& m) override {
    if (Log && m.Msg == CM_MOUSEENTER) {
      Log->push_back(Name() + " enter");
    } else if (Log && m.Msg == CM_MOUSELEAVE) {
      Log->push_back(Name() + " leave");
    }
    TCustomControl::Dispatch(m);
  }
};

class PaintAndMouseTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    form = NewForm();
    form->SetName("Form");
    form->SetColor(clSilver);
    board = new TBoard(form);
    board->SetName("Board");
    board->SetParent(form);
    // Board spans form x 150..250 and y 20..120.
    board->SetBounds(150, 20, 100, 100);
    below = Swatch("Below", form, {10, 10, 70, 50}, clBlue);
    // Above is created after Below, so it is on top where they overlap, around (40..70, 30..50).
    above = Swatch("Above", form, {40, 30, 100, 80}, clRed);
    onBoard = Swatch("OnBoard", board, {10, 10, 30, 30}, clGreen);
    form->Show();
    Pump();
  }
  TSwatch* Swatch(const char* name, TWinControl* parent, RECT r, TColor color) {
    // The form owns every swatch, including the one whose parent is the board.
    auto* s = new TSwatch(form);
    s->SetName(name);
    s->SetParent(parent);
    // The rectangle is converted to a width and height: {10, 10, 70, 50} gives 60 by 40.
    s->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    s->SetColor(color);
    return s;
  }
  POINT At(TControl& c, int x, int y) { return c.ClientToScreen({x, y}); }

  TForm* form = nullptr;
  TBoard* board = nullptr;
  TSwatch* below = nullptr;
  TSwatch* above = nullptr;
  TSwatch* onBoard = nullptr;
};

TEST_F(PaintAndMouseTest, GraphicChildrenPaintInTheirOwnCoordinatesClippedAndStacked) {
  struct Probe {
    const char* Where;
    int X, Y;
    COLORREF Colour;
  };
  const std::vector<Probe> probes = {
      {"form background", 5, 5, ColorToRGB(clSilver)},
      {"below alone", 15, 15, ColorToRGB(clBlue)},
      {"overlap: the later one is on top", 50, 40, ColorToRGB(clRed)},
      {"above alone", 95, 75, ColorToRGB(clRed)},
      {"just outside above", 100, 80, ColorToRGB(clSilver)},
      {"custom control's own paint", 150 + 90, 20 + 90, ColorToRGB(clWhite)},
      {"graphic child of the custom control", 150 + 15, 20 + 15, ColorToRGB(clGreen)},
      {"past that child", 150 + 31, 20 + 31, ColorToRGB(clWhite)},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.Where);
    EXPECT_EQ(ClientPixel(*form, p.X, p.Y), p.Colour);
  }
  // The canvas saw only the control's own rectangle.
  EXPECT_EQ(below->PaintedClip.left, 0);
  EXPECT_EQ(below->PaintedClip.right, 60);
  EXPECT_EQ(below->PaintedClip.bottom, 40);

  // Bringing the lower one to the front repaints the overlap in its colour.
  below->BringToFront();
  Pump();
  EXPECT_EQ(ClientPixel(*form, 50, 40), ColorToRGB(clBlue));
  // Hidden, it leaves the form's background behind.
  below->Hide();
  Pump();
  EXPECT_EQ(ClientPixel(*form, 15, 15), ColorToRGB(clSilver));
}

TEST_F(PaintAndMouseTest, MouseGoesToTheTopmostGraphicChildAndEnterLeaveFollowIt) {
  std::vector<std::string> log;
  for (TSwatch* s : {below, above, onBoard}) {
    s->Log = &log;
  }
  board->Log = &log;
  std::vector<std::string> clicks;
  std::vector<POINT> downs;
  above->OnMouseDown = [&](TPersistent*, TMouseButton, TShiftState, int x, int y) { downs.push_back({x, y}); };
  above->OnClick = [&](TPersistent*) { clicks.push_back("above"); };
  below->OnClick = [&](TPersistent*) { clicks.push_back("below"); };
  form->OnClick = [&](TPersistent*) { clicks.push_back("form"); };

  // Pointer path: (15, 15) is over Below only, (50, 40) is in the overlap where Above is topmost,
  // and (120, 100) is bare form. After that it moves over OnBoard, then over bare Board, and
  // finally back to the form. As the expected log shows, Board gets no enter message while the
  // pointer is over its graphic child, only after it leaves that child.
  backend.MouseMove(At(*form, 15, 15));
  Pump();
  backend.MouseMove(At(*form, 50, 40));
  Pump();
  backend.MouseMove(At(*form, 120, 100));
  Pump();
  backend.MouseMove(At(*board, 15, 15));
  Pump();
  backend.MouseMove(At(*board, 50, 50));
  Pump();
  backend.MouseMove(At(*form, 5, 5));
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"Below enter", "Below leave", "Above enter", "Above leave", "OnBoard enter",
                                           "OnBoard leave", "Board enter", "Board leave"}));

  // (50, 40) is in the overlap, so the click goes to Above. (120, 120) lies left of the board and
  // outside both swatches, so it goes to the form.
  backend.Click(At(*form, 50, 40));
  Pump();
  backend.Click(At(*form, 120, 120));
  Pump();
  EXPECT_EQ(clicks, (std::vector<std::string>{"above", "form"}));
  ASSERT_EQ(downs.size(), 1u);
  // The press at form (50, 40) becomes (50-40, 40-30) in Above's coordinates.
  EXPECT_EQ(downs[0].x, 10);  // the child's own coordinates
  EXPECT_EQ(downs[0].y, 10);
}

TEST_F(PaintAndMouseTest, APressedGraphicChildKeepsTheMouseUntilReleaseAndClicksOnlyInside) {
  std::vector<POINT> moves;
  int clicks = 0;
  above->OnMouseMove = [&](TPersistent*, TShiftState, int x, int y) { moves.push_back({x, y}); };
  above->OnClick = [&](TPersistent*) { ++clicks; };
  // The raw input backend sends press, move and release as separate events, which Click cannot do.
  MemoryBackend& input = backend.Input();

  input.MouseDown(At(*form, 50, 40));
  input.MouseMove(At(*form, 5, 5));  // outside, over the form
  input.MouseUp(At(*form, 5, 5));
  Pump();
  EXPECT_EQ(clicks, 0);
  ASSERT_FALSE(moves.empty());
  // The move to form (5, 5) is reported to Above at (-35, -25), because Above still has the mouse
  // while pressed.
  EXPECT_EQ(moves.back().x, 5 - 40);  // still in the child's coordinates
  EXPECT_EQ(moves.back().y, 5 - 30);
  // Capture is released with the button, even though the release happened outside the child.
  EXPECT_EQ(GetCapture(), HWND());

  // Dragged out and back in, the release still clicks.
  input.MouseDown(At(*form, 50, 40));
  input.MouseMove(At(*form, 5, 5));
  // (60, 50) is back inside Above, so the release counts as a click.
  input.MouseMove(At(*form, 60, 50));
  input.MouseUp(At(*form, 60, 50));
  Pump();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PaintAndMouseTest, CursorIsTheControlsUnderTheMouseUnlessTheScreenSetsOne) {
  above->SetCursor(crHandPoint);
  board->SetCursor(crIBeam);
  backend.MouseMove(At(*form, 50, 40));
  Pump();
  EXPECT_EQ(backend.Input().Cursor, LoadCursor(nullptr, IDC_HAND));
  backend.MouseMove(At(*board, 50, 50));
  Pump();
  EXPECT_EQ(backend.Input().Cursor, LoadCursor(nullptr, IDC_IBEAM));
  backend.MouseMove(At(*form, 5, 5));
  Pump();
  // Bare form shows the default arrow.
  EXPECT_EQ(backend.Input().Cursor, LoadCursor(nullptr, IDC_ARROW));

  Screen().SetCursor(crHourGlass);
  // A screen cursor takes effect at once, without any mouse movement.
  EXPECT_EQ(backend.Input().Cursor, LoadCursor(nullptr, IDC_WAIT));
  backend.MouseMove(At(*form, 50, 40));
  Pump();
  EXPECT_EQ(backend.Input().Cursor, LoadCursor(nullptr, IDC_WAIT));
  Screen().SetCursor(crDefault);
  // Setting the screen back to crDefault restores the cursor of the control under the pointer,
  // which is Above after the last move to (50, 40).
  EXPECT_EQ(backend.Input().Cursor, LoadCursor(nullptr, IDC_HAND));
}

}  // namespace
