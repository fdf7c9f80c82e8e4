// The standing buttons of the window that the model code switches on when
// it needs them: "image control" and two capture buttons in the row above
// the text-feedback box, the "azimuth" and "elevation" labels of the view
// buttons, and the licence and font setup buttons in the lower right corner
// above the dialogue strip; and the font options menu behind the setup
// button.
#pragma once

#include <string_view>

namespace halv {

// Draws a button of `label_length` characters of the label in `width`
// character cells (wider when the label needs it) in the button font,
// sitting on `bottom` with its left at `left`, and keeps its box under its
// name: "wire" (image control), "azi", "elev", "capture", "captext",
// "setup" or "copyright" (licence). Look '-' draws it; '!' shows it
// pressed and runs its action with the restore font selected: the image
// view options, the image export, the text export, the font options menu
// or the licence text ("azi", "elev" and names beginning with '-' only
// pause); any other look only keeps the box. The restore font is current
// afterwards.
void toolbutton(std::string_view label, int label_length, int width, int restore_font,
                int button_font, int& bottom, int& left, std::string_view name, char look);

// Switch the capture buttons, the image-control button or the view controls
// on (above 0) or off; while they are off, a switch of 0 or more draws
// them.
void capturebuttons(int on);
void imagecontrol(int on);
void viewbuttons(int on);
// Switch the licence and the setup button on and draw them in the lower
// right corner.
void licencebutton();
void setupbutton();

// Inside the library: the standing buttons at their places.
enum class ToolButton {
  ImageControl,
  Capture,
  Captext,
  AzimuthLabel,
  ElevationLabel,
  Licence,
  Setup
};
void tool_button(ToolButton button, char look);
// The view buttons and their two labels in their normal look.
void draw_view_controls();

}  // namespace halv
