/*
 * Tests the skin command channel: how a command and its small argument pack into WParam, how users
 * are counted, and how the send, ask and perform helpers reach windowed and graphic controls.
 * Forms and controls are Recording wrappers that append each SM_SKINCMD they hear to the fixture's
 * log and answer through a lambda set per test. Each test clears the log just before the call it
 * checks, then compares who heard which command and in what order. Later tests cover the colour
 * and cache queries whose answers come back through SkinExchange, and the order of broadcasts down
 * a control tree.
 */
#include "skin/data/SkinCommands.h"

#include <gtest/gtest.h>

#include "framework/FrameworkTestSupport.h"
#include "framework/controls/GraphicControl.h"
#include "skin/data/SkinCommandQueries.h"
#include "skin/data/SkinCommandRecorder.h"
#include "skin/data/SkinExchange.h"

using testing_support::CommandLog;
using testing_support::HeardCommand;
using testing_support::Recording;

namespace {

// Fixture that builds recording forms and controls which all write into the one log it owns.
class SkinCommandsTest : public FrameworkTest {
 protected:
  template <class T>
  T* Add(TWinControl* parent, const char* name) {
    // A control nested in a panel gets the panel's owner, and a control put straight on a form
    // gets the form itself, since a form has no owner here.
    auto* control = new T(parent->Owner() ? parent->Owner() : parent);
    control->SetName(name);
    control->SetParent(parent);
    // A non-empty size, so a control is not skipped for having zero size.
    control->SetBounds(4, 4, 40, 20);
    // Without this pointer, Recording still answers but logs nothing.
    control->Log = &log;
    return control;
  }
  Recording<TForm>* RecordingForm(const char* name) {
    // NewForm makes the form; only the name and the log are set here, so no window exists until
    // HandleNeeded.
    auto* form = NewForm<Recording<TForm>>();
    form->SetName(name);
    form->Log = &log;
    return form;
  }
  CommandLog log;
};

// Pure encoding checks: no window or fixture is needed.
TEST(SkinCommandEncodingTest, CommandInTheHighWordAndTheSmallArgumentInTheLowWord) {
  EXPECT_EQ(SM_SKINCMD, 0xA100u);
  // The high word 0x0014 carries the command and the low word 0x0001 carries the argument.
  EXPECT_EQ(SkinCommandWParam(SKC_CACHESTALE, 1), 0x00140001u);
  EXPECT_EQ(SkinCommandOf(SkinCommandWParam(SKC_GETCLIENTOFFSET, 1)), SKC_GETCLIENTOFFSET);
  EXPECT_EQ(SkinCommandArgOf(SkinCommandWParam(SKC_GETCLIENTOFFSET, 1)), 1);
  EXPECT_EQ(SkinCommandName(SKC_SKINLOADED), "SKC_SKINLOADED");
  EXPECT_EQ(SkinCommandName(SKC_GETCLIENTOFFSET), "SKC_GETCLIENTOFFSET");
  EXPECT_EQ(SkinCommandName(18), "");  // no command has this code
  EXPECT_EQ(SkinCommandName(28), "");
}

TEST_F(SkinCommandsTest, RegistrationRunsOnceAndIsCountedPerUser) {
  // Other code may already hold users, so counts are taken relative to this starting value.
  const int before = SkinCommandUsers();
  InitSkinCommands();
  InitSkinCommands();
  // Registration happens once, yet every call adds one user.
  EXPECT_EQ(SkinCommandUsers(), before + 2);
  // The name is known to the window system afterwards; the engine still
  // uses its fixed identifier.
  EXPECT_NE(RegisterWindowMessage(SkinCommandMessageName), SM_SKINCMD);
  // Each Init is matched by a Release, so the count ends where it started.
  ReleaseSkinCommands();
  ReleaseSkinCommands();
  EXPECT_EQ(SkinCommandUsers(), before);
}

TEST_F(SkinCommandsTest, NullWindowsGetNothingAndAnswerNo) {
  // A null handle or control is never sent anything, and every helper answers 0 or false.
  EXPECT_EQ(SendSkinCommand(HWND(), SKC_ISSKINNED, 0), 0);
  EXPECT_FALSE(AskWindow(HWND(), SKC_ISSKINNED));
  EXPECT_EQ(PerformSkinCommand(nullptr, SKC_REFRESH, 0), 0);
  EXPECT_FALSE(AskControl(nullptr, SKC_ISSKINNED));
}

TEST_F(SkinCommandsTest, AskWindowIsTrueOnlyForAnAnswerOfExactlyOne) {
  auto* form = RecordingForm("Form");
  // The answers 0, 1 and 2 show that any nonzero value other than 1 still counts as no.
  for (LRESULT answer : {0, 1, 2}) {
    form->Answer = [answer](TMessage& m) { m.Result = answer; };
    EXPECT_EQ(AskWindow(form->Handle(), SKC_ISSKINNED), answer == 1) << answer;
  }
}

TEST_F(SkinCommandsTest, AskControlTakesTheHandlersLParamAnswerOrElseTheWindowsResult) {
  auto* form = RecordingForm("Form");
  auto* graphic = Add<Recording<TGraphicControl>>(form, "Graphic");
  // A graphic control has no window, so its answer has to come back in the message's LParam.
  graphic->Answer = [](TMessage& m) { m.LParam = 1; };
  EXPECT_TRUE(AskControl(graphic, SKC_ISSKINNED));
  graphic->Answer = [](TMessage& m) { m.Result = 1; };  // a result alone does not reach AskControl directly
  EXPECT_FALSE(AskControl(graphic, SKC_ISSKINNED));

  // A windowed control asked directly first, then through its window.
  auto* windowed = Add<Recording<TWinControl>>(form, "Windowed");
  // A live window is needed for the fallback path through the window system.
  windowed->HandleNeeded();
  windowed->Answer = [](TMessage& m) { m.Result = 1; };
  log.clear();
  // Result alone does not satisfy the direct ask, so the window is asked as well and the control
  // hears the query twice.
  EXPECT_TRUE(AskControl(windowed, SKC_ISUPDATING));
  EXPECT_EQ(log.size(), 2u);
  // An answer given through AnswerSkinQuery is taken from the direct ask, so the window is not
  // asked and one entry is logged.
  windowed->Answer = [](TMessage& m) { AnswerSkinQuery(m, true); };
  log.clear();
  EXPECT_TRUE(AskControl(windowed, SKC_ISUPDATING));
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(SkinCommandsTest, PerformReachesGraphicControlsDirectlyAndWindowedOnesOnlyThroughALiveWindow) {
  auto* form = RecordingForm("Form");
  auto* graphic = Add<Recording<TGraphicControl>>(form, "Graphic");
  graphic->Answer = [](TMessage& m) { m.Result = 7; };
  EXPECT_EQ(PerformSkinCommand(graphic, SKC_GETSKININDEX, 0), 7);

  // Owned by the application and with no parent, so it has no window yet.
  auto* windowed = new Recording<TWinControl>(app.get());
  windowed->Log = &log;
  windowed->Answer = [](TMessage& m) { m.Result = 9; };
  log.clear();
  EXPECT_EQ(PerformSkinCommand(windowed, SKC_GETSKININDEX, 0), 0);  // no window yet
  EXPECT_TRUE(log.empty());
  windowed->SetParent(form);
  windowed->HandleNeeded();
  // The fourth argument becomes the low word of WParam, which the log shows as 1; Who is empty
  // because this control was never named.
  EXPECT_EQ(PerformSkinCommand(windowed, SKC_GETSKININDEX, 0, 1), 9);
  EXPECT_EQ(log.back(), (HeardCommand{"", SKC_GETSKININDEX, 1, 0}));
}

TEST_F(SkinCommandsTest, NotifyFormControlChangedTellsTheFormWhichControl) {
  auto* form = RecordingForm("Form");
  // The form needs a window to be told anything.
  form->HandleNeeded();
  auto* panel = Add<Recording<TWinControl>>(form, "Panel");
  auto* inner = Add<Recording<TGraphicControl>>(panel, "Inner");
  log.clear();
  // The change of a control two levels deep is reported only to its form, with the control's
  // pointer as LParam; the panel in between hears nothing.
  NotifyFormControlChanged(inner);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (HeardCommand{"Form", SKC_CONTROLCHANGED, 0, reinterpret_cast<LPARAM>(inner)}));
}

TEST_F(SkinCommandsTest, BackgroundColourComesFromTheCellOrElseTheControlsOwnColourAsRgb) {
  auto* form = RecordingForm("Form");
  auto* panel = Add<Recording<TWinControl>>(form, "Panel");
  panel->HandleNeeded();
  panel->SetColor(clBtnFace);         // a system colour: answered as RGB
  // A stale value that must not be read back when no handler answers.
  SkinExchange().BgColor = 0x123456;  // whatever an earlier answer left
  // With no answer, the control's own colour is used, converted from the system colour to RGB.
  EXPECT_EQ(AskBgColor(panel), ColorToRGB(clBtnFace));
  panel->Answer = [](TMessage& m) {
    if (SkinCommandOf(m.WParam) == SKC_GETBGCOLOR) {
      SkinExchange().BgColor = 0x00FF00;
    }
  };
  // A plain RGB value written by the handler is returned unchanged.
  EXPECT_EQ(AskBgColor(panel), 0x00FF00u);
  panel->Answer = [](TMessage& m) {
    if (SkinCommandOf(m.WParam) == SKC_GETBGCOLOR) {
      SkinExchange().BgColor = clWindow;
    }
  };
  // A system colour written by the handler is converted to RGB as well.
  EXPECT_EQ(AskBgColor(panel), ColorToRGB(clWindow));
}

TEST(SkinColourMixTest, ParentShowsThroughByTheTransparencyOver256) {
  struct Case {
    COLORREF Parent, Section;
    int Transparency;
    COLORREF Expected;
  };
  // Each channel mixes as (parent - section) * t + section * 256, shifted right by 8; for 0x0000FF
  // over 0xFF0000 at 25, red gives (255 * 25) >> 8 = 24 = 0x18 and blue gives (255 * 231) >> 8 =
  // 230 = 0xE6, so the result is 0xE60018.
  for (const Case& c : {
           Case{0xFFFFFF, 0x000000, 0, 0x000000},
           Case{0xFFFFFF, 0x000000, 50, 0x313131},   // 255 * 50 >> 8 = 49
           Case{0xFFFFFF, 0x000000, 100, 0x636363},  // percent on a 256 scale: never the whole parent
           Case{0x000000, 0xFFFFFF, 50, 0xCDCDCD},   // (-255 * 50 + 255 * 256) >> 8 = 205
           Case{0x0000FF, 0xFF0000, 25, 0xE60018},
           Case{0xFFFFFF, 0x000000, 1000000000, 0xFFFFFF},  // out of range: as far as the whole parent
           Case{0x102030, 0x102030, 77, 0x102030},
       }) {
    EXPECT_EQ(MixBgColor(c.Parent, c.Section, c.Transparency), c.Expected)
        << std::hex << c.Parent << " " << c.Section << " " << std::dec << c.Transparency;
  }
}

TEST_F(SkinCommandsTest, ParentCacheIsNotReadyUnlessTheParentAnswers) {
  auto* form = RecordingForm("Form");
  auto* panel = Add<Recording<TWinControl>>(form, "Panel");
  panel->HandleNeeded();
  SkinExchange().Cache.Ready = true;  // left over from an earlier answer
  // Ready is cleared before the ask, so a stale flag cannot make an unanswered query look
  // answered.
  EXPECT_FALSE(AskParentCache(panel).Ready);
  Dib bitmap(8, 8, 24);
  panel->Answer = [&bitmap](TMessage& m) {
    if (SkinCommandOf(m.WParam) == SKC_GETCACHE) {
      // The handler fills the whole CacheRef, which AskParentCache hands back as it stands.
      SkinExchange().Cache = {&bitmap, 3, 4, true};
    }
  };
  const CacheRef answer = AskParentCache(panel);
  EXPECT_TRUE(answer.Ready);
  EXPECT_EQ(answer.Bmp, &bitmap);
  EXPECT_EQ(answer.X, 3);
  EXPECT_EQ(answer.Y, 4);
}

TEST_F(SkinCommandsTest, BroadcastToChildrenGoesDepthFirstEachBeforeItsChildren) {
  auto* form = RecordingForm("Form");
  auto* panel = Add<Recording<TWinControl>>(form, "Panel");
  auto* label = Add<Recording<TGraphicControl>>(panel, "Label");
  auto* inner = Add<Recording<TWinControl>>(panel, "Inner");
  auto* deep = Add<Recording<TGraphicControl>>(inner, "Deep");
  auto* edit = Add<Recording<TWinControl>>(form, "Edit");
  form->HandleNeeded();
  (void)label;
  (void)deep;
  (void)edit;
  log.clear();
  // The form itself does not hear the broadcast; every descendant hears it with LParam 42.
  BroadcastToChildren(*form, SKC_REFRESH, 42);
  // Graphic children come before windowed ones among the same parent's controls.
  EXPECT_EQ(testing_support::Hearers(log, SKC_REFRESH),
            (std::vector<std::string>{"Panel", "Label", "Inner", "Deep", "Edit"}));
  for (const HeardCommand& heard : log) {
    EXPECT_EQ(heard.Argument, 42);
  }

  log.clear();
  // Only the panel's direct children hear this command, so Deep inside Inner does not; true
  // becomes the low word 1 and LParam stays 0.
  SendCacheStaleToChildren(*panel, true);
  EXPECT_EQ(log, (CommandLog{{"Label", SKC_CACHESTALE, 1, 0}, {"Inner", SKC_CACHESTALE, 1, 0}}));
}

}  // namespace
