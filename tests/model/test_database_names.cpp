// A database name too long for the configuration's field is refused with
// what the user can do about it.
#include <string>

#include "common/model_limits.h"
#include "common/program_stop.h"
#include "halv_test.h"
#include "model/model_description.h"

namespace halv {
namespace {

using test::HalvTest;

// Checks that database_line_keyword stops the program on a name that is too long, with advice that
// depends on where the database lies, and returns the keyword for a name that fits.
class DatabaseNames : public HalvTest {};

TEST_F(DatabaseNames, ANameTooLongForTheModelSaysWhatToDo) {
  // The folder alone takes 101 characters. The first name is then 101 + 11 + 40 + 3 = 155 long and
  // the second, outside the folder, 11 + 140 + 3 = 154, both over 144.
  InstallFolder.folder = "/" + std::string(100, 'i');
  struct Case {
    std::string name;
    std::string advice;
  };
  const Case cases[] = {
      {InstallFolder.folder + "/databases/" + std::string(40, 'm') + ".db",
       "install to a shorter PREFIX, or name in ~/.halvrc the short folder of links that make"},
      {"/elsewhere/" + std::string(140, 'm') + ".db", "move the database to a folder with a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    term.clear_output();
    ModelDatabases.flag[kMaterialsDb] = kDbAsGiven;
    ModelDatabases.name[kMaterialsDb] = c.name;
    HALV_EXPECT_STOP(database_line_keyword(kMaterialsDb, "*mat  ", "*stdmat  "), kFailureStatus);
    const std::string said = term.output();
    // Searching backwards from position 0 matches only at the very start, so nothing may be
    // printed before this sentence.
    EXPECT_EQ(said.rfind("The database of the configuration's *mat line is longer than 144 "
                         "characters:\n",
                         0),
              0u)
        << said;
    EXPECT_NE(said.find("A model keeps 144 characters of a database's name"), std::string::npos);
    EXPECT_NE(said.find(c.advice), std::string::npos) << said;
    EXPECT_NE(said.find("\nmorphel_error file_name_too_long\n"), std::string::npos) << said;
  }
  // A name that fits is written.
  ModelDatabases.name[kMaterialsDb] = std::string(kLongFileNameWidth, 'm');
  // The flag is still kDbAsGiven from the loop, and the name has exactly the greatest length
  // allowed, so the boundary itself is accepted.
  EXPECT_EQ(database_line_keyword(kMaterialsDb, "*mat  ", "*stdmat  "), "*mat  ");
}

}  // namespace
}  // namespace halv
