/*
 * Passes the class info of the timer, the menu item, both menu kinds and both file dialogs to
 * RegisterClass, so stored definitions can create them by class name.
 */
#include "framework/StandardComponents.h"

#include "framework/ClassInfo.h"
#include "framework/MainMenu.h"
#include "framework/MenuItem.h"
#include "framework/OpenDialog.h"
#include "framework/PopupMenu.h"
#include "framework/SaveDialog.h"
#include "framework/Timer.h"

void RegisterStandardComponents() {
  RegisterClass(TTimer::StaticClassInfo());
  RegisterClass(TMenuItem::StaticClassInfo());
  RegisterClass(TMainMenu::StaticClassInfo());
  RegisterClass(TPopupMenu::StaticClassInfo());
  RegisterClass(TOpenDialog::StaticClassInfo());
  RegisterClass(TSaveDialog::StaticClassInfo());
}
