#pragma once

#include <functional>

#include "framework/controls/Panel.h"
#include "skin/controls/TsCommonData.h"

class TCanvas;

// Lets the application draw over a panel; on a skinned panel the canvas is
// the panel's cache, so the drawing lasts until the cache is rebuilt.
using TPaintEvent = std::function<void(TPersistent* sender, TCanvas& canvas)>;

// The framework's panel painted from a skin section ("PANEL" unless set).
// Its whole look lives in the cache of its skin data: a repaint is one copy
// of it, its see-through children compose themselves over it, and its
// graphic children are painted over it in one go.
class TsPanel : public TPanel {
 public:
  explicit TsPanel(TComponent* owner);
  ~TsPanel() override;

  TsCommonData& SkinData() { return *skinData_; }
  TPaintEvent OnPaint;
  void SetOnPaint(TPaintEvent e) { OnPaint = std::move(e); }
  void SetOnMouseEnter(TNotifyEvent e) { OnMouseEnter = std::move(e); }
  void SetOnMouseLeave(TNotifyEvent e) { OnMouseLeave = std::move(e); }

  // Composes the section, the caption and the application's drawing into
  // the cache.
  void RebuildCache();
  // Copies the cache (rebuilt first when stale) to dc and paints the graphic
  // children over it; with sendUpdated the windowed children waiting for
  // the cache are told it is ready. dc null: the panel's canvas.
  virtual void PaintSkinned(HDC dc, bool sendUpdated);

  void Loaded() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  void WndProc(TMessage& message) override;
  void PaintWindow(HDC dc) override;
  void Paint() override;
  virtual void DrawCaptionText(RECT rect);

 private:
  bool SkinCommand(TMessage& message);
  void UnskinnedMessage(TMessage& message);
  void SkinnedMessage(TMessage& message);
  void PaintMessage(TMessage& message);
  void PrintMessage(TMessage& message);
  void RedrawNow();

  std::unique_ptr<TsCommonData> skinData_;
};

// Makes the skinned controls known to stored definitions.
void RegisterSkinControls();
