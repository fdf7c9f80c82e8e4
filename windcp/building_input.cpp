/*
 * Fills BuildingDescription and ElementSetTable from the text of ENVBUILD, then judges the values
 * against their valid and confidence ranges. One stream is read in two ways: FreeFormLines takes
 * separated values, and read_element_line takes whole fixed-column lines between them, which works
 * only because end_line has emptied the buffer first. check_building_description also derives RbH,
 * FAR and SAR, so it must run after the reading and before check_element, whose wall limits depend
 * on them. A result of 1 is handed up through the callers and ends the run.
 */
#include "windcp/building_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <initializer_list>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "common/paths.h"
#include "windcp/fortran_format.h"
#include "windcp/terminal.h"
#include "windcp/ventora_stores.h"

namespace ventora {
namespace {

constexpr std::string_view kReadError = "Error when reading the file ENVBUILD";
constexpr std::string_view kIncomplete = "The  file ENVBUILD is not complete";
// Shorter element lines are padded with blanks to this width, so that the column cuts up to the
// name at column 18 stay inside the line.
constexpr int kElementLineWidth = 58;

// Returns 1 so that a caller can show the message, mark the run as failed and leave in one
// statement.
int fail(std::string_view message) {
  show(message);
  RunStatus = 1;
  return 1;
}

int fail_unless_batch(std::string_view message) {
  show_unless_batch(message);
  RunStatus = 1;
  return 1;
}

// The cast matters: std::isdigit is undefined for a negative char other than EOF.
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Reads a float from "[sign]digits[.digits][e[sign]digits]", the mantissa
// already free of blanks; correctly rounded to single precision.
bool to_float(const std::string& text, float& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars takes a leading minus but no plus, so the plus is stepped over here.
  if (first != last && *first == '+') ++first;
  auto result = std::from_chars(first, last, value, std::chars_format::general);
  // Both tests are needed: ec reports a value outside the range of a float, and ptr shows whether
  // text is left over after the number.
  return result.ec == std::errc() && result.ptr == last;
}

// Splits "[sign] mantissa [exponent]" in Fortran forms (E, D or a signed
// exponent alone); false when the text is not a number.
struct NumberParts {
  // The sign is "-" or empty; digits stand before the point and decimals after it, either of which
  // may be empty but not both.
  std::string sign, digits, decimals;
  // Kept apart from decimals because "25." has a point but no decimals, and fixed_field_real must
  // then not apply its implied ones.
  bool point = false;
  long exponent = 0;
};

// Walks the text once from left to right: "1.5D+03" gives digits 1, decimals 5 and exponent 3, and
// "2.5-3" gives exponent -3 without a letter. The parts are filled as it goes, so they mean
// nothing after a false result.
bool number_parts(std::string_view text, NumberParts& parts) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    parts.sign = text[i++] == '-' ? "-" : "";
  while (i < text.size() && is_digit(text[i])) parts.digits += text[i++];
  if (i < text.size() && text[i] == '.') {
    parts.point = true;
    ++i;
    while (i < text.size() && is_digit(text[i])) parts.decimals += text[i++];
  }
  // Refuses a sign or a point standing alone, as well as an empty text.
  if (parts.digits.empty() && parts.decimals.empty()) return false;
  if (i == text.size()) return true;
  const char marker = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  if (marker == 'E' || marker == 'D')
    ++i;
  else if (text[i] != '+' && text[i] != '-')
    return false;
  std::string exponent;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
  const std::size_t first_digit = i;
  while (i < text.size() && is_digit(text[i])) exponent += text[i++];
  // An exponent needs at least one digit and nothing after it, so "1E" and "1E5x" are refused.
  // This also makes sure that exponent is not empty when front() is read below.
  if (i != text.size() || i == first_digit) return false;
  const char* begin = exponent.data() + (exponent.front() == '+' ? 1 : 0);
  auto result = std::from_chars(begin, exponent.data() + exponent.size(), parts.exponent);
  return result.ec == std::errc();
}

bool parts_to_float(const NumberParts& parts, long exponent_shift, float& value) {
  // Implied decimals are applied by shifting the exponent in the text, so the value is rounded
  // only once: digits 1234 with a shift of -2 become "1234.e-2", which is 12.34.
  const std::string text = parts.sign + (parts.digits.empty() ? "0" : parts.digits) + "." +
                           parts.decimals + "e" + std::to_string(parts.exponent + exponent_shift);
  return to_float(text, value);
}

bool free_form_real(std::string_view item, float& value) {
  NumberParts parts;
  return number_parts(item, parts) && parts_to_float(parts, 0, value);
}

bool free_form_int(std::string_view item, int& value) {
  const char* first = item.data();
  const char* last = first + item.size();
  const bool signed_item = first != last && (*first == '+' || *first == '-');
  // A digit must follow the sign directly. Without this test "+-5" would pass, since the plus is
  // skipped below and from_chars accepts "-5". An empty item is refused here too.
  if (first + (signed_item ? 1 : 0) == last || !is_digit(first[signed_item ? 1 : 0])) return false;
  if (*first == '+') ++first;
  auto result = std::from_chars(first, last, value);
  // The whole item must be used up, so "1.0" is not an integer.
  return result.ec == std::errc() && result.ptr == last;
}

// Free-format values of ENVBUILD, separated by blanks, tabs or commas, read
// across lines as needed; end_line drops what is left of the current line.
class FreeFormLines {
 public:
  explicit FreeFormLines(std::istream& in) : in_(in) {}

  // False at the end of the file or on a read error (see failed()).
  bool next_item(std::string& item) {
    // A loop rather than a single read, because a line that is blank or holds only separators
    // gives no items.
    while (next_ == items_.size()) {
      std::string line;
      if (!std::getline(in_, line)) return false;
      split(line);
    }
    item = items_[next_++];
    return true;
  }

  // Must be called before anything else reads the stream directly; items still held here would
  // otherwise be taken later as values of the next block.
  void end_line() {
    items_.clear();
    next_ = 0;
  }

  // Tells a read error from a plain end of file, for which next_item also returns false.
  bool failed() const { return in_.bad(); }

 private:
  // Separators in a row count as one, so "1,,2" gives two items and not an empty value between
  // them.
  void split(const std::string& line) {
    items_.clear();
    next_ = 0;
    std::string item;
    for (char c : line) {
      if (c == ' ' || c == '\t' || c == ',') {
        if (!item.empty()) items_.push_back(item);
        item.clear();
      } else {
        item += c;
      }
    }
    if (!item.empty()) items_.push_back(item);
  }

  std::istream& in_;
  std::vector<std::string> items_;
  std::size_t next_ = 0;
};

// Record 1: PAD, SbH, BdX, BdY, Bdz, VeEXP, Islope, Phi.
int read_record_one(FreeFormLines& lines) {
  BuildingDescriptionType& b = BuildingDescription;
  // The order is that of the values in the file; Islope and Phi follow separately because Islope
  // is an integer.
  float* reals[] = {&b.PAD, &b.SbH, &b.BdX, &b.BdY, &b.Bdz, &b.VeEXP};
  std::string item;
  // Running out of values inside record 1 is an error, unlike the end of file between blocks.
  auto next = [&] {
    return lines.next_item(item) ? 0 : fail(lines.failed() ? kReadError : kIncomplete);
  };
  for (float* value : reals) {
    if (next() != 0) return 1;
    if (!free_form_real(item, *value)) return fail(kReadError);
  }
  if (next() != 0) return 1;
  if (!free_form_int(item, b.Islope)) return fail(kReadError);
  if (next() != 0) return 1;
  if (!free_form_real(item, b.Phi)) return fail(kReadError);
  // Whatever follows Phi on its line is ignored, and the first facade block starts on a new line.
  lines.end_line();
  return 0;
}

// The first value of the next line that holds one: 0 read, 1 run ends, 2 end of file.
int read_block_value(FreeFormLines& lines, int& value) {
  std::string item;
  // The end of file gives 2 without a message, because the caller takes it as the normal end of
  // the facade blocks.
  if (!lines.next_item(item)) return lines.failed() ? fail(kReadError) : 2;
  lines.end_line();
  return free_form_int(item, value) ? 0 : fail(kReadError);
}

// Stores one element line of facade iface in the row of its element number.
int read_element_line(std::istream& in, int iface) {
  // Columns 0-1 hold the element number, 2-9 XL, 10-17 ZH, and the name starts at 18.
  std::string line;
  if (!std::getline(in, line)) return fail(in.bad() ? kReadError : kIncomplete);
  if (line.size() < kElementLineWidth) line.resize(kElementLineWidth, ' ');
  int ielm;
  float XL, ZH;
  // The two position fields have two implied decimals: "     250" is read as 2.50, while "
  // 2.5" is 2.5.
  if (!fixed_field_int(std::string_view(line).substr(0, 2), ielm) ||
      !fixed_field_real(std::string_view(line).substr(2, 8), 2, XL) ||
      !fixed_field_real(std::string_view(line).substr(10, 8), 2, ZH))
    return fail(kReadError);
  // Tested before the number is used to pick a row of the table.
  if (ielm < 1 || ielm > kMaxElements)
    return fail("Element number out of range (1-50) for ielm=" + fmt_I(ielm, 12));

  const BuildingDescriptionType& b = BuildingDescription;
  // Positions become fractions of the facade's own sides: XL = 5 on facade 1 of a building with
  // BdX = 20 is stored as 0.25. On the roof ZH runs along BdY instead of the height. Other facade
  // numbers keep the positions as read.
  if (iface == 1 || iface == 3) {
    XL = XL / b.BdX;
    ZH = ZH / b.Bdz;
  } else if (iface == 2 || iface == 4) {
    XL = XL / b.BdY;
    ZH = ZH / b.Bdz;
  } else if (iface == kRoofFacade) {
    XL = XL / b.BdX;
    ZH = ZH / b.BdY;
  }
  // A number that occurs twice overwrites its earlier row.
  ElementSet& row = ElementSetTable.row(ielm);
  row.iface = iface;
  row.XL = XL;
  row.ZH = ZH;
  row.name = line.substr(18, kNameWidth);
  // NELEM is the highest element number seen, not a count of lines: a single line numbered 3 makes
  // it 3.
  ElementSetTable.NELEM = std::max(ElementSetTable.NELEM, ielm);
  return 0;
}

// The continue question after a confidence message; "N" ends the run with
// the closing message.
int confirm(std::string_view message, std::string_view closing) {
  // Only a yes returns 0; a missing answer ends the run just as a no does.
  show_unless_batch(message);
  switch (ask_continue()) {
    case Answer::yes:
      return 0;
    case Answer::no:
      return fail(closing);
    case Answer::no_input:
      fail_no_answer();
      return 1;
  }
  return 1;
}

// The conditions of a list are all worked out before first_failure looks at them, so none may rely
// on an earlier one having passed.
struct RangeCheck {
  bool failed;
  std::string_view message;
};

// Stops at the first failure, so the order of the list decides which single message is shown.
int first_failure(std::initializer_list<RangeCheck> checks) {
  for (const RangeCheck& check : checks)
    if (check.failed) return fail_unless_batch(check.message);
  return 0;
}

// The message goes with the question; the closing text is shown only after the answer no.
struct ConfidenceCheck {
  bool outside;
  std::string_view message;
  std::string_view closing;
};

void show_ratio_table() {
  const BuildingDescriptionType& b = BuildingDescription;
  const std::string indent(10, ' ');
  const std::string gap(5, ' ');
  show_line(indent + "RbH" + std::string(6, ' ') + fmt_F(b.RbH, 3, 1));
  auto ratios = [&](std::string_view label, const std::array<float, kFacades + 1>& values) {
    std::string labels = indent, numbers = indent;
    // Facades count from 1; entry 0 of the ratio arrays is filler.
    for (int f = 1; f <= kFacades; ++f) {
      if (f > 1) {
        labels += gap;
        numbers += gap;
      }
      labels += std::string(label) + std::to_string(f);
      numbers += fmt_F(values.at(f), 5, 2);
    }
    show_line("");
    show_line(labels);
    show_line(numbers);
  };
  ratios("FAR", b.FAR);
  ratios("SAR", b.SAR);
}

// Asks the element question; "N" marks the element refused.
int ask_about_element(ElementSet& row) {
  // A refused element does not stop the run: the result is still 0, and the mark later replaces
  // its coefficients.
  switch (ask_element()) {
    case Answer::yes:
      return 0;
    case Answer::no:
      row.refused = 1;
      return 0;
    case Answer::no_input:
      fail_no_answer();
      return 1;
  }
  return 1;
}

// Blanks inside a fixed-column field do not count.
std::string without_blanks(std::string_view field) {
  std::string text;
  // Blanks are dropped inside the number too, so "1 2 3" reads as 123.
  for (char c : field)
    if (c != ' ') text += c;
  return text;
}

}  // namespace

bool fixed_field_real(std::string_view field, int decimals, float& value) {
  const std::string text = without_blanks(field);
  if (text.empty()) {
    value = 0.0f;
    return true;
  }
  NumberParts parts;
  if (!number_parts(text, parts)) return false;
  // A written point overrules the implied decimals. Without one they add to any exponent: "250E1"
  // with two decimals has exponent 1 - 2 = -1 and gives 25.
  if (parts.point) return parts_to_float(parts, 0, value);
  return parts_to_float(parts, -decimals, value);
}

bool fixed_field_int(std::string_view field, int& value) {
  const std::string text = without_blanks(field);
  if (text.empty()) {
    value = 0;
    return true;
  }
  return free_form_int(text, value);
}

int read_building_description(std::istream& in) {
  FreeFormLines lines(in);
  if (read_record_one(lines) != 0) return 1;
  // Each block is a facade number, a count and that many element lines. The facade number is
  // stored unchecked here; compute_element_set refuses one outside the facades.
  for (int block = 1; block <= kMaxFacadeBlocks; ++block) {
    int iface, count;
    int status = read_block_value(lines, iface);
    if (status == 0) status = read_block_value(lines, count);
    // The end of file before either of the two values ends the reading normally.
    if (status == 2) return 0;
    if (status != 0) return 1;
    // A count of zero or less reads no element lines.
    for (int n = 1; n <= count; ++n)
      if (read_element_line(in, iface) != 0) return 1;
  }
  return 0;
}

int read_envbuild() {
  if (!halv::reachable_file("ENVBUILD")) {
    show_unless_batch("The input file ENVBUILD has to be created.");
    RunStatus = 1;
    return 1;
  }
  // A link another user planted where others may write, on the way or at
  // the name, is not followed, as for every file the programs open.
  std::string refusal;
  const int fd = halv::open_walked("ENVBUILD", O_RDONLY, 0, refusal);
  // The specific reason, when there is one, comes before the general read error.
  if (!refusal.empty()) show(refusal);
  if (fd < 0) return fail(kReadError);
  std::string text;
  char block[4096];
  ssize_t got = 0;
  // A read interrupted by a signal is tried again. The loop therefore ends with got at 0 for the
  // end of the file or below 0 for a real error, which is tested once the descriptor is closed.
  while ((got = ::read(fd, block, sizeof block)) > 0 || (got < 0 && errno == EINTR))
    if (got > 0) text.append(block, static_cast<std::size_t>(got));
  ::close(fd);
  if (got < 0) return fail(kReadError);
  std::istringstream in(text);
  return read_building_description(in);
}

int check_building_description() {
  BuildingDescriptionType& b = BuildingDescription;
  // The lengths must be found positive here, since the ratios below divide by SbH and Bdz. The
  // form !(x > 0) refuses a NaN as well.
  if (first_failure({
          {!(b.SbH > 0.0f), "SbH out of range (>0)"},
          {!(b.Bdz > 0.0f), "Bdz out of range (>0)"},
          {!(b.BdX > 0.0f), "BdX out of range (>0)"},
          {!(b.BdY > 0.0f), "BdY out of range (>0)"},
          {b.PAD < 0.0f || b.PAD > 50.0f, "PAD out of range (0-50)"},
          {b.VeEXP < 0.10f || b.VeEXP > 0.45f, "VeEXP out of range (.10-.45)"},
          {b.Islope < 0 || b.Islope > 2, "Islope out of range (0-2)"},
          {b.Phi < 0.0f || b.Phi > 50.0f, "Phi out of range (0-50)"},
      }) != 0)
    return 1;
  // Only values above .40 and up to .45 get here; higher ones were refused above.
  if (b.VeEXP > 0.40f && confirm("VeEXP out of confidence range (.10-.40)",
                                 "VeEXP out of  confidence range (.10-.40)") != 0)
    return 1;

  b.RbH = b.Bdz / b.SbH;
  const float along = b.BdX / b.Bdz;
  const float across = b.BdY / b.Bdz;
  // Facades 2 and 4 swap the two ratios of the others. With BdX = 20, BdY = 10 and Bdz = 10, along
  // is 2 and across is 1, so facade 1 has FAR 2 and SAR 1, and facade 2 has FAR 1 and SAR 2.
  b.FAR = {0.0f, along, across, along, across, along, along};
  b.SAR = {0.0f, across, along, across, along, across, across};

  // A density above 12.5 is accepted only for a cube as high as its surroundings, where all three
  // ratios are exactly 1.
  const bool dense = b.PAD > 12.5f;
  if (first_failure({
          {!(b.RbH > 0.0f) || b.RbH > 8.0f, "RbH out of range (0.-8.)"},
          {!(b.FAR[1] > 0.0f), "FAR out of range (<0.)"},
          {!(b.SAR[1] > 0.0f), "SAR out of range (<0.)"},
          {dense && b.RbH != 1.0f, "PAD out of range (0-12.5)"},
          {dense && b.FAR[1] != 1.0f, "PAD out of range (0-12.5)"},
          {dense && b.SAR[1] != 1.0f, "PAD out of range (0-12.5)"},
      }) != 0)
    return 1;

  // Facade 1 is enough, because its FAR and SAR are the only two values that the other facades
  // share out.
  const ConfidenceCheck confidence[] = {
      {b.RbH < 0.5f || b.RbH > 4.0f, "RbH out of confidence range (.5-4.)",
       "RbH out of  confidence range (.5-4.)"},
      {b.FAR[1] < 0.5f || b.FAR[1] > 4.0f, "FAR out of confidence range (.5-4.)",
       "FAR out of  confidence range (.5-4.)"},
      {b.SAR[1] < 0.5f || b.SAR[1] > 4.0f, "SAR out of confidence range (.5-4.)",
       "SAR out of confidence range (.5-4.)"},
  };
  for (const ConfidenceCheck& check : confidence)
    if (check.outside && confirm(check.message, check.closing) != 0) return 1;
  if (!BatchMode) show_ratio_table();
  return 0;
}

bool in_reference_configuration(int iface) {
  const BuildingDescriptionType& b = BuildingDescription;
  // Needed before the lookups below, as at() throws for an index outside the array.
  if (iface < 1 || iface > kFacades) return false;  // no aspect ratios outside facades 1 to 6
  return b.RbH == 1.0f && b.PAD == 0.0f && b.SAR.at(iface) == 1.0f && b.FAR.at(iface) == 1.0f;
}

int check_element(int ielm) {
  ElementSet& row = ElementSetTable.row(ielm);
  // Cleared first, so that a mark from an earlier check does not outlast this one.
  row.refused = 0;
  if (row.XL < 0.0f || row.XL > 1.0f) {
    show_element_message("XL out of range (0.0-1.0) for ielm=", ielm);
    RunStatus = 1;
    return 1;
  }
  if (row.ZH < 0.0f || row.ZH > 1.0f) {
    show_element_message("ZH out of range (0.0-1.0) for ielm=", ielm);
    RunStatus = 1;
    return 1;
  }
  if (row.iface <= 4) {
    // The exact comparison works because the reader rounds to the nearest float, so "0.22" in the
    // file equals 0.22f. Any other exponent narrows the wall limits to .1-.9.
    if (BuildingDescription.VeEXP != 0.22f && (row.ZH < 0.1f || row.ZH > 0.9f)) {
      show_element_message("ZH out of range (.1-.9) for ielm=", ielm);
      if (ask_about_element(row) != 0) return 1;
      // The height is moved whether the element was accepted or refused: 0.05 becomes 0.1 and 0.95
      // becomes 0.9.
      row.ZH = row.ZH < 0.1f ? 0.1f : 0.9f;
    } else if ((row.ZH < 0.07f || row.ZH > 0.93f) && !in_reference_configuration(row.iface)) {
      show_element_message("ZH out of range (.07-.93) for element =", ielm);
      if (ask_about_element(row) != 0) return 1;
      row.ZH = row.ZH < 0.07f ? 0.07f : 0.93f;
    }
  } else if (row.ZH < 0.07f || row.ZH > 0.93f) {
    // Outside the walls the position stays as it was given; the answer decides only about the
    // refused mark.
    show_element_message("ZH out of confidence range  for element =", ielm);
    if (ask_about_element(row) != 0) return 1;
  }
  return 0;
}

}  // namespace ventora
