// What the controls of a dialog show, for the transcript: the text of every control that has
// one (labels, buttons, fields) and the items of every list, in the order of the controls.
#pragma once

#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/frontend/transcript.h"

namespace frontend {

std::vector<ControlText> DialogControlTexts(HWND dialog);
// The items of a list box, in order.
std::vector<std::string> ListBoxItems(HWND listBox);

}  // namespace frontend
