#pragma once

// Makes the standard controls (memo, buttons, bit buttons, group box, panel,
// label, image, gauge) and the message form known to stored definitions.
// Safe to call more than once.
void RegisterStandardControls();
