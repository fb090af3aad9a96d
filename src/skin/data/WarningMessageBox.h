#pragma once

// Shows the skin engine's warnings in the program's own message box: captioned
// "Warning", with the exclamation icon and an OK button, over the active window.
void InstallWarningMessageBox();
