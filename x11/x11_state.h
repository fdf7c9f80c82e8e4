// The graphics library's one process-wide state, the presetting of the main
// window's size and place, and small services of the library. Only the
// graphics library reads and writes this state; the model code reaches the
// library through its entry points.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/arrays.h"

namespace halv {

inline constexpr int kInterfaceColours = 9;      // interface colours 0..8
inline constexpr int kInterfaceTextColours = 6;  // text colours of 0..5
inline constexpr int kGreyColours = 84;
inline constexpr int kScaleColours = 49;
inline constexpr int kZoneColours = 99;
inline constexpr int kLibraryFonts = 8;  // fonts 0..7
inline constexpr int kAppNameWidth = 7;  // application name, without terminator

// The interface colours (interfacePixel and textInterface indices).
inline constexpr int kGrey96 = 0;
inline constexpr int kGrey94 = 1;
inline constexpr int kGrey92 = 2;
inline constexpr int kGrey86 = 3;
inline constexpr int kGrey64 = 4;
inline constexpr int kGrey50 = 5;
inline constexpr int kBlack = 7;
inline constexpr int kWhite = 8;

// Sizes of the dialogue stores.
inline constexpr int kFeedbackSlots = 499;       // stored feedback lines
inline constexpr int kFeedbackStoreWidth = 144;  // characters of a feedback line
inline constexpr int kHelpStoreLines = 60;
inline constexpr int kHelpStoreWidth = 72;
inline constexpr int kMenuItems = 41;
inline constexpr int kMenuItemWidth = 124;
inline constexpr int kFormLines = 40;
inline constexpr int kFormLineWidth = 124;
inline constexpr int kFormFieldWidth = 95;
inline constexpr int kChoiceOptions = 7;  // options 'a' to 'g'
inline constexpr int kFeatureFlags = 10;
inline constexpr int kFeatureItems = 9;
inline constexpr int kMouseHelpTextWidth = 15;

// Window-size limits and start values of presetwinsize/presetwinheight.
inline constexpr int kMinWindowSize = 100;
inline constexpr int kDefaultWindowX = 100;
inline constexpr int kDefaultWindowY = 100;
inline constexpr int kDefaultWindowWidth = 695;
inline constexpr int kDefaultWindowHeight = 530;

// A pixel point in window coordinates, y growing downwards.
struct PixelPoint {
  int x = 0;
  int y = 0;
};

// A box: its lower corner (smaller x and y) and its upper corner.
struct PixelBox {
  PixelPoint lower;
  PixelPoint upper;
};

// The margins of the last 3-D view placement: left and right in characters,
// top and bottom in lines; placed is 1 once a view has been placed.
struct ViewMarginsType {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int placed = 0;
};

// The two scroll bars of the graphic box and their thumbs.
struct ViewBarBoxesType {
  PixelBox vertical;
  PixelBox horizontal;
  PixelBox verticalThumb;
  PixelBox horizontalThumb;
};

// The left edges of the buttons in the row above the text-feedback box and
// of the lower capture button, and the places of the licence and setup
// buttons.
struct ButtonPositionsType {
  int imageControlX = 0;
  int captureX = 0;
  int captextX = 0;
  int azimuthLabelX = 0;
  int aziminusX = 0;
  int aziplusX = 0;
  int elevationLabelX = 0;
  int elevminusX = 0;
  int elevplusX = 0;
  int licenceX = 0;
  int licenceY = 0;
  int setupX = 0;
  int setupY = 0;
};

// What an ask dialogue's layout keeps for its modal loop: the two prompts
// and their trimmed lengths, the trimmed lengths of the command labels, the
// x of each prompt line and the edit field's width in characters.
struct AskPromptStateType {
  std::string prompt1;
  std::string prompt2;
  int prompt1Length = 0;
  int prompt2Length = 0;
  int label1Length = 0;
  int label2Length = 0;
  int prompt1X = 0;
  int prompt2X = 0;
  int fieldWidth = 0;
};

struct X11InterfaceStateType {
  // Connection and window.
  Display* display = nullptr;
  int screen = 0;
  Window rootWindow = 0;
  Visual* visual = nullptr;
  Colormap colormap = 0;
  int depth = 0;
  int monochrome = 0;  // 1 on a static grey or grey scale visual
  Window window = 0;
  GC gc = nullptr;
  int requestedX = kDefaultWindowX;
  int requestedY = kDefaultWindowY;
  int requestedWidth = kDefaultWindowWidth;
  int requestedHeight = kDefaultWindowHeight;
  int windowWidth = 0;
  int windowHeight = 0;
  XSizeHints sizeHints{};
  Cursor arrowCursor = 0;
  Cursor crossCursor = 0;

  // Colours: X pixel values and Xft text colours.
  unsigned long foregroundPixel = 0;
  unsigned long backgroundPixel = 0;
  unsigned long borderPixel = 0;
  Bounded<unsigned long, 0, kInterfaceColours - 1> interfacePixel{0UL};
  Bounded<unsigned long, 0, kGreyColours - 1> greyPixel{0UL};
  Bounded<unsigned long, 0, kScaleColours - 1> scalePixel{0UL};
  Bounded<unsigned long, 0, kZoneColours - 1> zonePixel{0UL};
  int interfaceColourCount = 0;
  int greyCount = 0;
  int scaleColourCount = 0;
  int zoneColourCount = 0;
  XftColor textDefault{};
  XftColor textBlack{};
  XftColor textWhite{};
  XftColor textBackground{};
  Bounded<XftColor, 0, kInterfaceTextColours - 1> textInterface{XftColor{}};
  Bounded<XftColor, 0, kScaleColours - 1> textScale{XftColor{}};
  Bounded<XftColor, 0, kGreyColours - 1> textGrey{XftColor{}};
  Bounded<XftColor, 0, kZoneColours - 1> textZone{XftColor{}};
  // The pixels the scale and the greys hold in the colormap, given back
  // when the set is freed or replaced by its reduced form.
  std::vector<unsigned long> scaleAllocated;
  std::vector<unsigned long> greyAllocated;

  // Fonts; each name is kept whole, as the font was opened with it.
  Bounded<std::string, 0, kLibraryFonts - 1> fontName;
  Bounded<XftFont*, 0, kLibraryFonts - 1> font{nullptr};
  XftFont* currentFont = nullptr;
  int currentFontIndex = 0;
  int charWidth = 0;
  int lineHeight = 0;
  int dialogueFont = 4;
  int feedbackFont = 0;
  int menuFont = 5;
  int buttonFont = 4;
  int defaultDialogueFont = 4;
  int defaultFeedbackFont = 1;
  int defaultMenuFont = 5;

  // Layout.
  int menuWidthChars = 24;
  int dialogueLines = 2;
  PixelBox layoutBox;  // lower = (left, top), upper = (right, bottom)
  PixelBox graphicBox;
  PixelBox viewBox;
  ViewMarginsType viewMargins;
  ViewBarBoxesType viewBarBoxes;
  // Laid out by the dialogue box and read by the graphic-box layout: the
  // text-feedback box, 1 once the dialogue box has been laid out, and 2
  // once a prompt has been shown.
  PixelBox feedbackBox;
  int dialogboxDone = 0;
  int promptShown = 0;
  // Network editing on (not 0): the graphic box also shows its scroll bars.
  int netMode = 0;
  // The view-angle buttons, as last drawn.
  PixelBox aziplusBox;
  PixelBox aziminusBox;
  PixelBox elevplusBox;
  PixelBox elevminusBox;

  // Text feedback: slots 1..499 hold the stored lines (144 characters each,
  // slot 1 the oldest); the newest line shown, the page length, how many
  // lines above the newest are shown and how many fit the box.
  Bounded<std::string, 0, kFeedbackSlots> feedLines;
  int feedCount = 0;
  int feedLast = 0;
  int feedPageLength = 0;
  int feedShown = 0;
  int visibleFeedbackLines = 0;
  PixelBox scrollTrack;
  PixelBox scrollThumb;
  // Help lines (72 characters each) for the help box and the "?" buttons,
  // their number and the width of the widest in characters.
  Bounded<std::string, 0, kHelpStoreLines - 1> helpLines;
  int helpCount = 0;
  int helpWidth = 0;
  // The dialogue strip along the bottom of the window.
  PixelBox dialogueBox;

  // Dialogue buttons and the ask dialogues' edit field, as last drawn.
  PixelBox okBox;
  PixelBox defaultBox;
  PixelBox helpButtonBox;
  PixelBox commandBox;
  PixelBox commandBox2;
  Bounded<PixelBox, 0, kChoiceOptions - 1> choiceBoxes;
  PixelBox editFieldBox;
  AskPromptStateType askPrompt;

  // FormEditorStore: the form editor's lines and fields, and its edit buffer.
  Bounded<std::string, 0, kFormLines - 1> formLines;
  Bounded<std::string, 0, kFormLines - 1> formFields;
  std::string formEditBuffer;

  // The menu entries handed over last (124 characters at most each).
  int menuItemCount = 0;
  Bounded<std::string, 1, kMenuItems> menuItems;

  // The dialogue area: the split handle above the feedback box and the
  // places of the buttons.
  PixelBox splitHandleBox;
  ButtonPositionsType buttonX;

  // Network editing: a connection to be drawn, the selection kind handed
  // to the selection callback, and the grid and snapping switches.
  int connectPending = 0;
  int netSelectKind = 1;
  int gridShown = 1;
  int snapOn = 1;

  // The standing buttons: on when above 0 (the setup button when 1), and
  // their boxes as last drawn.
  int imageControlOn = 0;
  int captureButtonsOn = 0;
  int viewButtonsOn = 0;
  int licenceButtonOn = 0;
  int setupButtonOn = 0;
  PixelBox wireButtonBox;
  PixelBox aziLabelBox;
  PixelBox elevLabelBox;
  PixelBox captureButtonBox;
  PixelBox captextButtonBox;
  PixelBox setupButtonBox;
  PixelBox licenceButtonBox;

  // The Features box: the show value and the ten flags handed over last,
  // and the boxes of its nine items.
  int featuresShown = -1;
  Array1<int, kFeatureFlags> featureFlags{0};
  Array1<PixelBox, kFeatureItems> featureBoxes;

  // The mouse help box, its texts and its three button boxes.
  int mouseHelpOn = 0;
  std::string mouseHelpText1;
  std::string mouseHelpText2;
  std::string mouseHelpText3;
  PixelBox mouseHelpBox;
  PixelBox mouseButtonBox1;
  PixelBox mouseButtonBox2;
  PixelBox mouseButtonBox3;

  // Drawing: the pen, dashed lines and the user-to-pixel scaling.
  int penX = 0;
  int penY = 0;
  int dashCarry = 0;
  int dashPhase = 0;
  long xOrigin = 0;
  float xOffset = 0.0f;
  float xFactor = 0.0f;
  long yOrigin = 0;
  float yOffset = 0.0f;
  float yFactor = 0.0f;

  // Drawing-command record file and the name it was opened with.
  std::FILE* recordFile = nullptr;
  std::string recordFileName;
  int recording = 0;
  int inPlot = 0;

  // What the conversion program hands to the library (no routine reads
  // them back): the application name (at most 7 characters) and the
  // external commands of the preferences, each without trailing blanks.
  std::string appName;
  std::string grabCommand;
  std::string textPrintCommand;
  std::string dumpCommand;
};
extern X11InterfaceStateType X11InterfaceState;

// Size (kept when at least 100) and place (kept when above 0) of the main
// window for the next open.
void presetwinsize(int height, int width, int x, int y);
// As presetwinsize with a width of height x 1024 / 780.
void presetwinheight(int height, int x, int y);

// Clears the whole window to its background.
void winclear();
// Flushes the X output queue.
void forceflush();

// The end-of-page pause calls it in graphic mode when asked not to pause; it
// does nothing.
void pageskip();

// Length of a text (up to a zero byte) without trailing blanks; 1 for an
// empty or all-blank text.
int strtrimlen(std::string_view text);

}  // namespace halv
