#pragma once

#include <vector>

#include "platform/Geometry.h"

// The fixed measures of the framework's message form, in pixels.
struct TMessageFormMetrics {
  int Margin = 12;    // around the text, icon and buttons
  int IconSize = 32;  // the type's picture, when it has one
  int IconGap = 12;   // between picture and text
  int ButtonWidth = 75;
  int ButtonHeight = 25;
  int ButtonGap = 6;       // between buttons
  int TextToButtons = 14;  // between the text and the button row
  int MinTextWidth = 120;  // a short notice still gets a dialog-sized box
};

struct TMessageFormLayout {
  SIZE Client;                // the form's client size
  POINT Position;             // the form's outer top-left on the screen
  RECT Icon;                  // empty without an icon
  RECT Text;                  // where the wrapped text is drawn
  std::vector<RECT> Buttons;  // left to right, as a centred row
};

// The widest a message may run before it is broken into lines: half the
// screen, as a box wider than that is hard to read.
int MessageTextWidthLimit(SIZE screen);

// Lays out a message form around text already measured (wrapped to at most
// MessageTextWidthLimit) and centres it on the screen; `frame` is how much
// the window's border and title add to the client size. The client is at
// least minClientWidth wide (so the title shows whole), but never wider than
// the screen leaves room for.
TMessageFormLayout LayoutMessageForm(SIZE text, bool hasIcon, int buttonCount, SIZE screen, SIZE frame,
                                     const TMessageFormMetrics& metrics = {}, int minClientWidth = 0);
