// The graphic mode's side of the dialogue routines: while the terminal mode
// is graphic (8) they ask through the dialogues of the graphics library's
// window instead of the terminal. What their graphic branches share is here:
// the fonts a dialogue is drawn in, and the help lines handed to the window.
#pragma once

#include "dialogue/exports.h"  // FontIndices

namespace halv {

// True while the dialogues run in the window (terminal mode 8).
bool in_window();

// The face a dialogue's text is drawn in while it runs: the dialogue font
// of FontIndices or its twin of the same size, proportional (fonts 4 to 7)
// for messages and choices, fixed-width (0 to 3) for edit fields.
enum class DialogueFace { Proportional, FixedWidth };

// Turns the dialogue font of FontIndices to the face wanted and hands the
// fonts to the window; when the scope ends the fonts found on entry are put
// back and handed to the window again. A dialogue asked inside another one
// starts from the face the outer one chose.
class DialogueFontScope {
 public:
  explicit DialogueFontScope(DialogueFace face);
  ~DialogueFontScope();
  DialogueFontScope(const DialogueFontScope&) = delete;
  DialogueFontScope& operator=(const DialogueFontScope&) = delete;

 private:
  FontIndicesType kept_;
};

// Hands help_lines lines of HelpBuffer, with the width of the widest, to the
// window's help store, which the "?" buttons and the help box show. status
// is set to 0.
void store_help_lines(int help_lines, int& status);

}  // namespace halv
