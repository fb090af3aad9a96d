#pragma once

#include "platform/Handles.h"
#include "platform/dialogs/MessageBoxModel.h"

// The message box's icons (error, question, exclamation, information), drawn
// by the program itself at the large icon size; null for Icon::None. Made
// once and shared, like the stock icons: never destroyed by their users.
HICON MessageBoxIcon(MessageBoxModel::Icon kind);
