/*
 * Starts the editor on the current window system. Control classes, menus, the stored-definition
 * classes and the warning box are set up before any window is read. The main window is created
 * next, then the program icon is copied from its Image1 picture, then the About window is created
 * and the application runs.
 */
#include "app/Editor.h"

#include "app/Form1.h"
#include "app/Form2.h"
#include "framework/StandardComponents.h"
#include "framework/controls/Image.h"
#include "framework/controls/StandardControls.h"
#include "framework/forms/Application.h"
#include "platform/controls/Controls.h"
#include "platform/menu/MenuLoop.h"
#include "platform/window/WindowSystem.h"
#include "skin/controls/TsPanel.h"
#include "skin/data/TsSkinManager.h"
#include "skin/data/WarningMessageBox.h"

void RegisterEditorClasses() {
  RegisterStandardComponents();
  RegisterStandardControls();
  RegisterSkinComponents();
  RegisterSkinControls();
}

int RunEditor() {
  // Must precede CreateForm, because reading a definition looks its classes up by name.
  RegisterControlClasses();
  InstallMenus(*WindowSystem::Current());
  RegisterEditorClasses();
  InstallWarningMessageBox();
  TApplication application;
  application.SetTitle("Vexlor Editor");
  application.CreateForm(Form1);
  // The program's icon is the key the main window shows in its panel.
  if (auto* key = dynamic_cast<TImage*>(Form1->FindComponent("Image1"))) {
    application.Icon().Assign(key->Picture().Icon());
  }
  application.CreateForm(Form2);
  application.Run();
  // Once Run returns, the globals are cleared so nothing can reach the forms any more.
  Form1 = nullptr;
  Form2 = nullptr;
  return 0;
}
