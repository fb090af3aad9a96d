#pragma once

#include <map>
#include <vector>

#include "framework/Component.h"
#include "framework/controls/ControlTypes.h"
#include "framework/graphics/Font.h"
#include "platform/window/WindowTypes.h"

class TCustomForm;
class TForm;
class TWinControl;

// What the program shows as a whole: its forms, which one is active and
// which control has the focus, the cursor, the screen's size.
class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* owner);
  ~TScreen() override;

  // Every form, in creation order; Forms are those of class TForm or below.
  int CustomFormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* CustomForms(int index) const;
  int FormCount() const;
  TForm* Forms(int index) const;

  TCustomForm* ActiveCustomForm() const { return activeForm_; }
  TForm* ActiveForm() const;
  TWinControl* ActiveControl() const { return activeControl_; }

  // Any cursor but crDefault shows everywhere in the program until crDefault
  // is set again.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  // The platform cursor shown for a cursor identifier; Cursors added by the
  // program come first, then the stock ones.
  HCURSOR Cursors(TCursor index) const;
  void SetCursors(TCursor index, HCURSOR cursor) { custom_[index] = cursor; }

  // The font menus are drawn with.
  TFont& MenuFont() { return menuFont_; }

  int Width() const;
  int Height() const;

  TNotifyEvent OnActiveFormChange;
  TNotifyEvent OnActiveControlChange;

  // Kept up to date by the forms.
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  void SetActiveForm(TCustomForm* form);
  void SetActiveControl(TWinControl* control);
  // A control that goes stops being the active one.
  void ControlDestroyed(TWinControl* control);

 private:
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  TCursor cursor_ = crDefault;
  std::map<TCursor, HCURSOR> custom_;
  TFont menuFont_;
};

// The one screen object of the program.
TScreen& Screen();
