// Whole runs in a temporary folder: the coefficient-set file, the closing
// lines, MSG.ERR and the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "windcp/building_input.h"
#include "windcp/coefficient_sets.h"
#include "ventora_test.h"

namespace ventora {
namespace {

using test::read_file;
using test::VentoraTest;
using test::write_file;

const std::string kClosing = "  \nPressure coefficients successfully calculated\n  \n";
// n fields holding a marker too wide for F6.3: written whole, never as
// asterisks, so that the file holds the marker itself.
std::string markers(const std::string& whole, int n) {
  // Each field comes out as two blanks and the value: one separates the fields, the other is the
  // blank that whole_F puts before a value too wide for its field.
  std::string text;
  for (int k = 0; k < n; ++k) text += "  " + whole;
  return text;
}

// A final newline adds no empty last line, so the size counts real lines; blanks at the end of a
// line are kept, which the layout checks rely on.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Sorted because directory_iterator gives no fixed order. Folders are listed as well as files, so
// a leftover of either kind makes a comparison fail.
std::vector<std::string> folder_files() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Run : public VentoraTest {
 protected:
  // The output past the ratio table.
  std::string after_ratio_table() const {
    // Skips the heading that ends in SAR6 and the one line of values below it: sar + 5 is the
    // first character after the heading's newline. Without the heading the whole output is
    // returned, so a run that stopped early is still compared in full.
    const std::string text = output();
    const std::size_t sar = text.find("SAR6\n");
    return sar == std::string::npos ? text : text.substr(text.find('\n', sar + 5) + 1);
  }
};

// Angles rise by 22.5 from 0, and from the ninth direction on 360 is taken off: direction 9 is
// -180, not 180, and direction 16 is -22.5.
TEST(Directions, SixteenAngles) {
  const float expected[] = {0.0f,    22.5f,   45.0f,   67.5f,   90.0f,  112.5f, 135.0f, 157.5f,
                            -180.0f, -157.5f, -135.0f, -112.5f, -90.0f, -67.5f, -45.0f, -22.5f};
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(direction_angle(k), expected[k - 1]) << k;
}

TEST_F(Run, MissingEnvbuild) {
  EXPECT_EQ(VENTORAMAIN(), 1);
  EXPECT_EQ(output(), " The input file ENVBUILD has to be created.\n");
  EXPECT_FALSE(std::filesystem::exists("qlx.cpdb"));
  EXPECT_FALSE(std::filesystem::exists("MSG.ERR"));

  // The program keeps its state in globals and the output accumulates, so a second run in the same
  // test has to clear both first.
  reset_ventora_stores();
  clear_output();
  BatchMode = true;
  EXPECT_EQ(VENTORAMAIN(), 1);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(read_file("MSG.ERR"), "           2\n");
}

// With no elements there is nothing to write, and a file from an earlier run must survive
// untouched although the run succeeds.
TEST_F(Run, NoSetsWriteNoFile) {
  write_file("ENVBUILD", "0 10 10 10 10 0.22 0 0\n\n");
  write_file("qlx.cpdb", "earlier sets\n");
  EXPECT_EQ(VENTORAMAIN(), 0);
  EXPECT_EQ(after_ratio_table(), kClosing);
  EXPECT_EQ(read_file("qlx.cpdb"), "earlier sets\n");
}

TEST_F(Run, OneSetLayout) {
  // The first line gives plan area density, surrounding height, length, width, height, roughness,
  // roof type and tilt; then come the facade, the number of elements and the elements. Facade
  // positions are in hundredths of the header's unit, so 1500 and 750 become 15.0 and 7.5. The
  // ratios follow from the sizes: 15/10 = 1.50, 30/15 = 2.00 and 12/15 = 0.80.
  write_file("ENVBUILD", "7.5 10 30 12 15 0.22 2 20\n1\n1\n 1    1500     750South window\n");
  EXPECT_EQ(VENTORAMAIN(), 0);
  EXPECT_EQ(after_ratio_table(), kClosing);
  const std::vector<std::string> file = lines(read_file("qlx.cpdb"));
  const std::vector<std::string> header = {
      "# Pressure Coefficient sets via VENTORA",
      "# ",
      "# Building dimensions",
      "# Building length= 30.00",
      "#  Building width= 12.00",
      "#  Building hight= 15.00",
      "# Roof type= 2   NOTE: 0=flat roof  1=single slope roof  2=gable roof",
      "# Roof tilt angle=20",
      "# ",
      "# Other parameters required by VENTORA",
      "# Plan area density=  7.5",
      "# Surrounding building hight= 10.00",
      "# Terrain roughness=  0.22",
      "# ",
      "# Parameters calculated by VENTORA",
      "# Relative building hight=  1.50",
      "# Front aspect ratios",
      "#  Long facade and roof=  2.00",
      "#          short facade=  0.80",
      "# Side aspect ratios",
      "#  Long facade and roof=  0.80",
      "#          Short facade=  2.00",
      "# ",
      "# ",
      "  1  # Number of sets",
      "# Set  -1 is located at facade  1 with XL= 15.0 and ZH=  7.5",
      "# ",
      "# ",
  };
  // A set adds one header line and two lines of values, so one set makes 28 + 2 lines.
  ASSERT_EQ(file.size(), header.size() + 2);
  for (std::size_t i = 0; i < header.size(); ++i) EXPECT_EQ(file[i], header[i]) << i + 1;
  // Ten coefficients of a blank and six characters make 70, and two closing blanks make 72. The
  // other six directions take 42 characters on the next line, followed by a blank and the name
  // padded to 40, which makes 83.
  EXPECT_EQ(file[28].size(), 72u);
  EXPECT_EQ(file[28].substr(70), "  ");
  EXPECT_EQ(file[29].size(), 83u);
  EXPECT_EQ(file[29].substr(42), " South window                            ");
  for (std::size_t at = 0; at < 70; at += 7) EXPECT_EQ(file[28][at], ' ');
  EXPECT_EQ(file[28].find('*'), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("MSG.ERR"));
}

// A building of a kilometre and more: the dimensions and positions too wide
// for their fields are written whole after a blank, never as asterisks.
TEST_F(Run, AKilometreBuildingIsWrittenWhole) {
  write_file("ENVBUILD", "0 1000 2000 1500 1200 0.22 0 0\n1\n1\n 1  100000   60000Far window\n");
  EXPECT_EQ(VENTORAMAIN(), 0);
  const std::string text = read_file("qlx.cpdb");
  const std::vector<std::string> file = lines(text);
  ASSERT_EQ(file.size(), 30u);
  EXPECT_EQ(file[3], "# Building length= 2000.00");
  EXPECT_EQ(file[4], "#  Building width= 1500.00");
  EXPECT_EQ(file[5], "#  Building hight= 1200.00");
  EXPECT_EQ(file[11], "# Surrounding building hight= 1000.00");
  // The position field is five wide: 1000.0 does not fit and gets a blank in front, while 600.0
  // fills it exactly and gets none.
  EXPECT_EQ(file[25], "# Set  -1 is located at facade  1 with XL= 1000.0 and ZH=600.0");
  EXPECT_EQ(text.find('*'), std::string::npos) << text;
}

TEST_F(Run, HeaderDescribesEverySetAsTheChecksLeaveIt) {
  // Elements 1 and 7 only: sets 2 to 6 were never given and read as roof sets.
  write_file("ENVBUILD", "0 10 20 10 10 0.3 0 0\n2\n2\n 1     500     950\n 7     250     500\n");
  // The steps of a run are called by hand up to the header, in the order they depend on: reading,
  // the building check, the element check, then the text. The answer must be in place before
  // check_element asks its question.
  ASSERT_EQ(read_envbuild(), 0);
  ASSERT_EQ(check_building_description(), 0);
  answers("y\n");
  ASSERT_EQ(check_element(1), 0);
  write_header();
  const std::vector<std::string> file = lines(CoefficientFile.text);
  // The number of sets is the highest element number, not the count of elements given, so the gaps
  // take up header lines too.
  EXPECT_EQ(file[24], "  7  # Number of sets");
  EXPECT_EQ(file[25],
            "# Set  -1 is located at facade  2 with XL=  5.0 and ZH=  9.0");  // set to 0.9
  EXPECT_EQ(file[26], "# Set  -2 is located at the roof with XL=  0.0 and YL=  0.0");
  EXPECT_EQ(file[31], "# Set  -7 is located at facade  2 with XL=  2.5 and ZH=  5.0");
}

TEST_F(Run, FloorSetHasNoCoefficients) {
  write_file("ENVBUILD", "0 10 10 10 10 0.22 0 0\n6\n1\n 1      50      50Floor grille\n");
  // The status is 1 although the file is complete, with the marker 999 for all sixteen directions
  // and one message for each.
  EXPECT_EQ(VENTORAMAIN(), 1);
  std::string floor_messages;
  for (int k = 0; k < 16; ++k) floor_messages += " floor facade: no Cp values\n";
  EXPECT_EQ(after_ratio_table(), floor_messages + kClosing);
  const std::vector<std::string> file = lines(read_file("qlx.cpdb"));
  ASSERT_EQ(file.size(), 30u);
  EXPECT_EQ(file[25], "# Set  -1 is located at the roof with XL=  5.0 and YL=  5.0");
  EXPECT_EQ(file[28], markers("999.000", 10) + "  ");
  EXPECT_EQ(file[29], markers("999.000", 6) + " Floor grille" + std::string(28, ' '));
}

TEST_F(Run, RefusedElementOnlyLosesItsOwnValues) {
  write_file("ENVBUILD",
             "0 10 10 10 12 0.22 0 0\n1\n2\n 1     500     500Kept\n 2     500    1180Refused\n");
  // Set 2 lies at 11.8/12, about 0.98 of the height, which raises the question answered here with
  // n. Its values become 99999 markers, set 1 keeps its own, and the status stays 0.
  answers("n\n");
  EXPECT_EQ(VENTORAMAIN(), 0);
  const std::vector<std::string> file = lines(read_file("qlx.cpdb"));
  ASSERT_EQ(file.size(), 33u);
  EXPECT_EQ(file[26], "# Set  -2 is located at facade  1 with XL=  5.0 and ZH= 11.8");
  EXPECT_EQ(file[31], markers("99999.000", 10) + "  ");
  EXPECT_EQ(file[32], markers("99999.000", 6) + " Refused" + std::string(33, ' '));
  EXPECT_EQ(file[29].find('*'), std::string::npos);
  EXPECT_EQ(file[30].find('*'), std::string::npos);
}

TEST_F(Run, EarlyEndKeepsTheEarlierFile) {
  struct Case {
    const char* envbuild;
    const char* answers;
    const char* last_message;
  } cases[] = {
      // Set 2 never given: its height question, then no facade for its model.
      {"0 10 10 10 10 0.3 0 0\n1\n2\n 1     500     500\n 3     500     500\n", "y\n",
       " iface out of range (1-6)\n"},
      // Set 2 lies past the end of its facade.
      {"0 10 10 10 10 0.22 0 0\n1\n2\n 1     500     500\n 2    1001     500\n", "",
       " XL out of range (0.0-1.0) for ielm=           2\n"},
  };
  // Both cases stop with status 1 while the sets are being worked on. The first skips element 2,
  // so that set has no facade; the second puts it at 10.01/10 = 1.001 of the length.
  for (const Case& c : cases) {
    reset_ventora_stores();
    clear_output();
    write_file("ENVBUILD", c.envbuild);
    write_file("qlx.cpdb", "earlier sets\n");
    answers(c.answers);
    EXPECT_EQ(VENTORAMAIN(), 1);
    const std::string text = output();
    // Compares the tail alone, since the ratio table and any question come before the message.
    EXPECT_EQ(text.substr(text.size() - std::string(c.last_message).size()), c.last_message);
    EXPECT_EQ(read_file("qlx.cpdb"), "earlier sets\n");
    // The exact list also shows that no partly written file is left beside the earlier one.
    EXPECT_EQ(folder_files(), (std::vector<std::string>{"ENVBUILD", "qlx.cpdb"}));
  }
}

TEST_F(Run, FileThatCannotBePutInPlace) {
  write_file("ENVBUILD", "0 10 10 10 10 0.22 0 0\n5\n1\n 1     500     500\n");
  // A folder that is not empty cannot be replaced by a file, which makes the last step fail after
  // the coefficients are done.
  std::filesystem::create_directories("qlx.cpdb/kept");
  BatchMode = true;
  EXPECT_EQ(VENTORAMAIN(), 1);
  EXPECT_EQ(output(), " Error when writing the file qlx.cpdb\n");
  EXPECT_EQ(read_file("MSG.ERR"), "           2\n");
  EXPECT_EQ(folder_files(), (std::vector<std::string>{"ENVBUILD", "MSG.ERR", "qlx.cpdb"}));
  EXPECT_TRUE(std::filesystem::is_directory("qlx.cpdb/kept"));
}

TEST_F(Run, FailedAspectRatioStillWritesEverySet) {
  // FAR 8 with PAD 5 at ZH 0.2: the windward root form fails at every windward direction.
  write_file("ENVBUILD", "5 10 80 10 10 0.22 0 0\n1\n1\n 1    4000     200Long wall\n");
  BatchMode = true;
  EXPECT_EQ(VENTORAMAIN(), 1);
  EXPECT_EQ(output(), kClosing);
  EXPECT_EQ(read_file("MSG.ERR"), "           2\n");
  const std::vector<std::string> file = lines(read_file("qlx.cpdb"));
  // The failure text carries its own newline, so the seven windward directions split the usual two
  // lines into nine.
  ASSERT_EQ(file.size(), 28u + 2u + 7u);
  const std::string failure = "FAR out of range (windward facade)";
  // Directions 1 to 4 and 14 to 16 are windward: the text ends the line at
  // each, after the coefficient the failed form left, written whole.
  EXPECT_EQ(file[28], failure);
  for (const std::size_t at : {29u, 30u, 31u, 34u, 35u}) {
    EXPECT_TRUE(file[at].starts_with("  ") && file[at].ends_with(failure)) << file[at];
    // stof skips the blanks and stops at the text. The size has to be checked as well, because a
    // small positive value also starts with two blanks.
    EXPECT_GT(std::abs(std::stof(file[at])), 9.999f) << file[at];  // past F6.3
  }
  // Directions 4 to 10, with no failure text among them after direction 4's own.
  EXPECT_EQ(file[32].find_first_not_of(" .-0123456789"), std::string::npos) << file[32];
  EXPECT_TRUE(file[33].ends_with(failure)) << file[33];  // directions 11 to 13, then 14
  EXPECT_TRUE(file[36].ends_with(" Long wall" + std::string(31, ' '))) << file[36];
  EXPECT_EQ(read_file("qlx.cpdb").find('*'), std::string::npos);
}

TEST_F(Run, BatchModeWritesTheOutcome) {
  write_file("ENVBUILD", "0 10 10 10 10 0.42 0 0\n5\n1\n 1     500     500\n");
  BatchMode = true;
  EXPECT_EQ(VENTORAMAIN(), 0);
  EXPECT_EQ(output(), kClosing);
  // In batch mode the status is written on success too, as an integer twelve wide.
  EXPECT_EQ(read_file("MSG.ERR"), "           0\n");
  EXPECT_TRUE(std::filesystem::exists("qlx.cpdb"));
}

}  // namespace
}  // namespace ventora
