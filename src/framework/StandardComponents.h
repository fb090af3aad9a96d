#pragma once

// Registers the non-visual components (timers, menus and their items, the
// file dialogs) so stored definitions can name them.
void RegisterStandardComponents();
