#pragma once

// Registers every class the editor's stored definitions name: the framework's
// components and controls and the skinned ones.
void RegisterEditorClasses();

// Starts the editor on the window system of this thread: registers the
// classes its definitions name, creates the main window and the About window,
// and runs until the main window has closed. Answers the exit status.
int RunEditor();
