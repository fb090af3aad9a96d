/*
 * Routes each warning sent to the warning sink into an OK message box with an exclamation icon,
 * over the active window.
 */
#include "skin/data/WarningMessageBox.h"

#include <string>

#include "platform/dialogs/MessageBox.h"
#include "skin/data/TacWarningSink.h"

void InstallWarningMessageBox() {
  WarningSink().SetHandler([](std::string_view caption, std::string_view text) {
    MessageBox(GetActiveWindow(), std::string(text).c_str(), std::string(caption).c_str(), MB_OK | MB_ICONEXCLAMATION);
  });
}
