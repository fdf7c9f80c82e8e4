/*
 * Forwards the model's calls to the flat rep_ interface. Arguments taken by value are passed on as
 * the addresses of parameters or locals, and each std::string is split into its data pointer and a
 * length placed after all the other arguments. Most functions ask active() first and return
 * without a call when reporting is off. The three yes-or-no option queries also share the kept
 * variables below, from which they still answer while reporting is off.
 */
#include "reporting/rep_wrappers.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/store_reset.h"
#include "reporting/rep_calls.h"

namespace halv {

namespace {

// Serves both as the size of the buffer in REPGETOPTION and as the result length passed to
// rep_get_option, which fills that many characters; the two must stay equal.
constexpr std::int32_t kOptionFieldWidth = 50;

// The answers kept for the time reporting is off.
std::int32_t keptOptionTrue = 0;
std::int32_t keptToggleOption = 0;
std::int32_t keptHasOptionValue = 0;
// After a reset an option query made while reporting is off answers 0, as it does before the first
// active call.
const StoreReset resetKeptAnswers{[] {
  keptOptionTrue = 0;
  keptToggleOption = 0;
  keptHasOptionValue = 0;
}};

// Caps the size before narrowing it. A plain cast of 3000000000 would give -1294967296, and the
// interface counts a length below 0 as 0, so the text would be lost.
std::int32_t len(const std::string& text) {
  return static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
}

bool active() { return REPACTIVE() != 0; }

// The clamp comes before the cast because casting a float outside the int32 range is undefined.
// The upper bound 2147483520 is the largest float below 2^31; 2147483647 would round up to 2^31
// itself. Thus 23.75 gives 23, -0.5 gives 0 and NaN gives 0.
std::int32_t truncatedHour(float hour) {
  if (std::isnan(hour)) return 0;
  const float kept = std::clamp(std::trunc(hour), -2147483648.0f, 2147483520.0f);
  return static_cast<std::int32_t>(kept);
}

}  // namespace

std::int32_t REPTRUE() { return 1; }
std::int32_t REPAVAILABLE() { return rep_available(); }
std::int32_t REPACTIVE() { return rep_active(); }

// Has no active() test, since with one it could never turn reporting back on.
void REPSETACTIVE(bool flag) {
  const std::int32_t word = flag ? 1 : 0;
  rep_set_active(&word);
}

void REPSETVARATTR(std::int32_t id, std::int32_t value, bool flag) {
  if (!active()) return;
  const std::int32_t word = flag ? 1 : 0;
  rep_set_var_attr(&id, &value, &word);
}

void REPSETCSVNAME(const std::string& root) {
  if (active()) rep_set_csv_name(root.data(), len(root));
}

void REPDEFINEVAR(std::int32_t id, const std::string& name, const std::string& units,
                  const std::string& description) {
  if (!active()) return;
  rep_define_var(&id, name.data(), units.data(), description.data(), len(name), len(units),
                 len(description));
}

void REPDEFINEVAR1(std::int32_t id, const std::string& part1, const std::string& name,
                   const std::string& units, const std::string& description) {
  if (!active()) return;
  rep_define_var1(&id, part1.data(), name.data(), units.data(), description.data(), len(part1),
                  len(name), len(units), len(description));
}

void REPDEFINEVAR2(std::int32_t id, const std::string& part1, const std::string& part2,
                   const std::string& name, const std::string& units,
                   const std::string& description) {
  if (!active()) return;
  // The lengths must follow the order of the strings. They all have the same type, so the compiler
  // would accept two that are swapped.
  rep_define_var2(&id, part1.data(), part2.data(), name.data(), units.data(), description.data(),
                  len(part1), len(part2), len(name), len(units), len(description));
}

void REPDEFINEVAR3(std::int32_t id, const std::string& part1, const std::string& part2,
                   const std::string& part3, const std::string& name, const std::string& units,
                   const std::string& description) {
  if (!active()) return;
  rep_define_var3(&id, part1.data(), part2.data(), part3.data(), name.data(), units.data(),
                  description.data(), len(part1), len(part2), len(part3), len(name), len(units),
                  len(description));
}

void REPREPORT(std::int32_t id, float value) {
  if (active()) rep_report(&id, &value);
}

// The tag goes over with its full length and rep_report1 cuts it at the first blank, so "ZONE 1"
// is reported as "ZONE".
void REPREPORT1(std::int32_t id, float value, const std::string& tag1) {
  if (active()) rep_report1(&id, &value, tag1.data(), len(tag1));
}

void REPREPORT2(std::int32_t id, float value, const std::string& tag1, const std::string& tag2) {
  if (active()) rep_report2(&id, &value, tag1.data(), tag2.data(), len(tag1), len(tag2));
}

void REPREPORT3(std::int32_t id, float value, const std::string& tag1, const std::string& tag2,
                const std::string& tag3) {
  if (!active()) return;
  rep_report3(&id, &value, tag1.data(), tag2.data(), tag3.data(), len(tag1), len(tag2), len(tag3));
}

void REPSETPERIOD(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t firstDay,
                  std::int32_t lastDay, std::int32_t stepsPerHour) {
  if (active()) rep_set_period(&firstDay, &lastDay, &stepsPerHour);
}

void REPSETTRIPLE(std::int32_t index, float a, float b, float c) {
  if (active()) rep_set_triple(&index, &a, &b, &c);
}

void REPUPDATESTEP(std::int32_t step, float hour, std::int32_t day, std::int32_t startup,
                   std::int32_t mode) {
  if (!active()) return;
  const std::int32_t wholeHour = truncatedHour(hour);
  const std::int32_t startupFlag = startup == 1 ? 1 : 0;
  rep_update_step(&step, &wholeHour, &day, &startupFlag, &mode);
}

void REPDEFAULTCONFIG() { rep_write_default_config(); }

void REPSTYLESHEET(const std::string& key, const std::string& value) {
  rep_update_stylesheet(key.data(), value.data(), len(key), len(value));
}

void REPSETOPTION(const std::string& key, const std::string& value) {
  if (active()) rep_set_option(key.data(), value.data(), len(key), len(value));
}

void REPGETOPTION(const std::string& key, std::string& value) {
  if (!active()) return;
  char field[kOptionFieldWidth];
  rep_get_option(field, kOptionFieldWidth, key.data(), len(key));
  // The field has no terminator, so the length is given explicitly. The value always comes out 50
  // characters long: "yes" arrives with 47 blanks after it and does not compare equal to "yes".
  value.assign(field, kOptionFieldWidth);
}

// One answer is kept for the function, not one for each key, so while reporting is off the key has
// no influence on the result.
std::int32_t REPOPTIONTRUE(const std::string& key) {
  if (active()) keptOptionTrue = rep_option_true(key.data(), len(key));
  return keptOptionTrue;
}

std::int32_t REPTOGGLEOPTION(const std::string& key) {
  // While reporting is off nothing is toggled; the result of the last active toggle is returned
  // again.
  if (active()) keptToggleOption = rep_toggle_option(key.data(), len(key));
  return keptToggleOption;
}

std::int32_t REPHASOPTIONVALUE(const std::string& key, const std::string& value) {
  if (active())
    keptHasOptionValue = rep_has_option_value(key.data(), value.data(), len(key), len(value));
  return keptHasOptionValue;
}

void REPFINISH(std::int32_t unused) {
  // The outputs must be written before rep_close, after which the interface ignores such calls.
  // The close itself happens whether or not reporting is active.
  if (active()) rep_write_outputs(&unused);
  rep_close();
}

}  // namespace halv
