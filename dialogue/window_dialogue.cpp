/*
 * Gives the graphic-mode branches of the dialogues a shared way to draw in the window. A dialogue
 * tests the terminal mode, holds a font scope while its box is up, and passes help and feedback
 * text on to the window's stores. FontIndices is shared state, so each scope restores on exit what
 * it found on entry.
 */
#include "dialogue/window_dialogue.h"

#include <span>
#include <string>

#include "common/arrays.h"
#include "common/run_stores.h"
#include "common/waits.h"
#include "common/window_messages.h"
#include "dialogue/help_texts.h"
#include "x11/feedback_store.h"
#include "x11/fonts_text.h"
#include "x11/message_boxes.h"

namespace halv {

namespace {

constexpr int kFixedWidthFonts = 4;  // fonts 0..3; 4..7 are their proportional twins

}  // namespace

bool in_window() { return TerminalMode.mode == kGraphicMode; }

// kept_ is copied before the change, so the destructor can undo it. Font 2 becomes 6 for
// Proportional, and 6 becomes 2 for FixedWidth; an index already in the wanted face, or outside 0
// to 7, stays as it is.
DialogueFontScope::DialogueFontScope(DialogueFace face) : kept_(FontIndices) {
  int& dialogue = FontIndices.dialogue;
  if (face == DialogueFace::Proportional && dialogue >= 0 && dialogue < kFixedWidthFonts) {
    dialogue += kFixedWidthFonts;
  } else if (face == DialogueFace::FixedWidth && dialogue >= kFixedWidthFonts &&
             dialogue < 2 * kFixedWidthFonts) {
    dialogue -= kFixedWidthFonts;
  }
  setfonts(FontIndices.dialogue, FontIndices.feedback, FontIndices.menu);
}

DialogueFontScope::~DialogueFontScope() {
  FontIndices = kept_;
  setfonts(kept_.dialogue, kept_.feedback, kept_.menu);
}

void store_help_lines(int help_lines, int& status) {
  int width = 0;
  HELPSIZE(help_lines, width, status);
  Array1<std::string, kHelpLines> copy;
  dupphelp(copy);
  // Array1 counts from 1, so the span starts at copy[1]; it covers all kHelpLines entries, and
  // help_lines tells how many are in use.
  helpstore(std::span<const std::string>(&copy[1], kHelpLines), help_lines, width);
}

void window_feedback(std::string_view line, int lines_left, int page_length, int shown) {
  feedscroll(lines_left, page_length, shown);
  feedappend(line, shown, static_cast<int>(line.size()));
}

void window_message(std::string_view first, std::string_view second, char severity,
                    bool long_form) {
  const DialogueFontScope fonts(DialogueFace::Proportional);
  switch (severity) {
    case '-':
    case '?':
      promptbox(first, second);
      break;
    case 'P':
    case 'p':
      promptbox(first, second);
      pausesec(1);
      break;
    case 'W':
    case 'w':
      continuebox(first, second, "continue");
      // Once the continue box returns, blank lines replace the text in the prompt area.
      promptbox("  ", "  ");
      break;
    default:
      promptbox(" ", long_form ? " Incorrect syntax in USRMSG." : " Incorrect syntax in USRMSG!");
      pausesec(1);
      break;
  }
}

}  // namespace halv
