// The flat calls: each takes its strings in, reaches one operation of the
// report manager and keeps every exception inside.
#include "reporting/rep_calls.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <string>

#include "common/store_reset.h"
#include "reporting/report_log.h"
#include "reporting/report_manager.h"

using halv::ReportManager;

namespace {

// Id that the next registration hands out; never reset by rep_close.
std::int32_t nextDefinitionId = 1;
// rep_close has ended the facility for this process.
bool closed = false;
// The callback restores both variables together: ids start at 1 again and calls are accepted again
// after a close.
const halv::StoreReset resetFlatCalls{[] {
  nextDefinitionId = 1;
  closed = false;
}};

// All of the string's characters.
std::string whole(const char* text, std::int32_t length) {
  // A null pointer or a length of zero or less gives an empty text. Otherwise the length alone
  // decides, so no terminator is needed and trailing blanks are kept.
  if (text == nullptr || length <= 0) return {};
  return std::string(text, static_cast<std::size_t>(length));
}

// The first n characters, n kept between 0 and the field's length.
std::string firstChars(const char* text, const std::int32_t* n, std::int32_t field) {
  // A null count means no characters. The inner max keeps the upper bound from dropping below 0,
  // as clamp requires; with a field of 256, a count of 300 becomes 256 and -1 becomes 0.
  const std::int32_t count = n ? std::clamp(*n, 0, std::max(field, 0)) : 0;
  return whole(text, count);
}

// The characters before the first blank.
std::string cutAtBlank(const char* text, std::int32_t length) {
  if (text == nullptr || length <= 0) return {};
  // "ZONE1" padded to eight characters keeps five; a text that starts with a blank becomes empty,
  // and one without blanks is kept whole.
  const void* blank = std::memchr(text, ' ', static_cast<std::size_t>(length));
  const std::size_t kept = blank ? static_cast<std::size_t>(static_cast<const char*>(blank) - text)
                                 : static_cast<std::size_t>(length);
  return std::string(text, kept);
}

// Builds the tag key with '*' between parts, so "A" and "B" give "A*B". Empty parts keep their
// separator: "A" and "" give "A*".
std::string joined(std::initializer_list<std::string> parts) {
  std::string tags;
  bool first = true;
  for (const std::string& part : parts) {
    // The flag, not an empty result, marks the first part; otherwise "" and "B" would give "B"
    // instead of "*B".
    if (!first) tags += '*';
    tags += part;
    first = false;
  }
  return tags;
}

void reportFailure(const char* call, const char* what) {
  std::fprintf(stderr, "Reporting: %s failed: %s\n", call, what);
  std::fflush(stderr);
}

// Runs the body on the manager (made at the first call); nothing once the
// facility is closed.
template <class Body>
void run(const char* call, Body&& body) noexcept {
  // This test comes before instance(), so a call after the close does not bring the manager back.
  if (closed) return;
  // The function is noexcept, so an exception that got past these handlers would end the process.
  // Here it becomes one line on standard error and the caller carries on.
  try {
    body(*ReportManager::instance());
  } catch (const std::exception& e) {
    reportFailure(call, e.what());
  } catch (...) {
    reportFailure(call, "unknown error");
  }
}

// As run, for a truth-valued answer: exactly 1 or 0.
template <class Body>
std::int32_t answer(const char* call, Body&& body) noexcept {
  // The 0 set here is also the answer when the facility is closed or the body throws, so callers
  // cannot tell those cases from a plain no.
  std::int32_t result = 0;
  run(call, [&](ReportManager& manager) { result = body(manager) ? 1 : 0; });
  return result;
}

// Shared by the four define calls, which differ just in how they build the tags. A null id is
// ignored before the manager is reached.
void define(const char* call, const std::int32_t* id, const std::string& tags, const char* name,
            const char* units, const char* description, std::int32_t nameLen, std::int32_t unitsLen,
            std::int32_t descriptionLen) {
  if (id == nullptr) return;
  run(call, [&](ReportManager& manager) {
    // Callers may repeat a definition: once the manager knows this id and tags, later names, units
    // and descriptions are dropped.
    if (manager.isDefined(*id, tags)) return;
    manager.defineVariable(*id, tags, whole(name, nameLen), whole(units, unitsLen),
                           whole(description, descriptionLen));
  });
}

// Shared by the four report calls; a null id or value is ignored. Their tags are cut at the first
// blank, whereas the define calls pass their parts at full length.
void report(const char* call, const std::int32_t* id, const float* value, const std::string& tags) {
  if (id == nullptr || value == nullptr) return;
  run(call, [&](ReportManager& manager) { manager.reportValue(*id, tags, *value); });
}

}  // namespace

extern "C" {

// Answers 1 for whatever name is given, without reaching the manager, so the answer is the same
// after a close.
int32_t rep_ignore_name(const char*, int32_t) { return 1; }

int32_t rep_active(void) {
  return answer("rep_active", [](ReportManager& manager) { return manager.active; });
}

void rep_set_active(const int32_t* flag) {
  if (flag == nullptr) return;
  // The byte at the lowest address alone decides. On a little-endian machine 1 and -1 switch
  // reporting on, while 256 has a zero first byte and switches it off.
  const bool on = *reinterpret_cast<const unsigned char*>(flag) != 0;
  run("rep_set_active", [&](ReportManager& manager) { manager.active = on; });
}

// Hands out ids in call order, starting at 1, and writes the new one through id. The unnamed
// second argument is not used.
void rep_add_definition(int32_t* id, const int32_t*, const int32_t* path_len,
                        const int32_t* meta_name_len, const int32_t* meta_value_len,
                        const int32_t* description_len, const char* path, const char* meta_name,
                        const char* meta_value, const char* description, int32_t path_field,
                        int32_t meta_name_field, int32_t meta_value_field,
                        int32_t description_field) {
  // Stopping at INT32_MAX keeps the increment below from overflowing; id is then left untouched.
  if (id == nullptr || nextDefinitionId == INT32_MAX) return;
  run("rep_add_definition", [&](ReportManager& manager) {
    const std::int32_t newId = nextDefinitionId;
    // The caller's id and the counter change after this call returns. If it throws, both keep
    // their values and the next registration tries the same number.
    manager.addDefinition(newId, firstChars(path, path_len, path_field),
                          firstChars(meta_name, meta_name_len, meta_name_field),
                          firstChars(meta_value, meta_value_len, meta_value_field),
                          firstChars(description, description_len, description_field));
    *id = newId;
    nextDefinitionId = newId + 1;
  });
}

// The unnamed third argument is ignored; a null id or value makes the call do nothing.
void rep_set_var_attr(const int32_t* id, const int32_t* value, const int32_t*) {
  if (id == nullptr || value == nullptr) return;
  run("rep_set_var_attr", [&](ReportManager& manager) { manager.setAttribute(*id, *value); });
}

void rep_set_csv_name(const char* root, int32_t root_len) {
  // The suffix is appended to the full root text, so "run1" gives "run1.csv", and blanks inside
  // root_len would stay in front of the suffix.
  run("rep_set_csv_name",
      [&](ReportManager& manager) { manager.setCsvFileName(whole(root, root_len) + ".csv"); });
}

void rep_define_var(const int32_t* id, const char* name, const char* units, const char* description,
                    int32_t name_len, int32_t units_len, int32_t description_len) {
  // A variable without parts is defined under the empty tag text, the same one rep_report passes.
  define("rep_define_var", id, "", name, units, description, name_len, units_len, description_len);
}

void rep_define_var1(const int32_t* id, const char* part1, const char* name, const char* units,
                     const char* description, int32_t part1_len, int32_t name_len,
                     int32_t units_len, int32_t description_len) {
  define("rep_define_var1", id, whole(part1, part1_len), name, units, description, name_len,
         units_len, description_len);
}

void rep_define_var2(const int32_t* id, const char* part1, const char* part2, const char* name,
                     const char* units, const char* description, int32_t part1_len,
                     int32_t part2_len, int32_t name_len, int32_t units_len,
                     int32_t description_len) {
  define("rep_define_var2", id, joined({whole(part1, part1_len), whole(part2, part2_len)}), name,
         units, description, name_len, units_len, description_len);
}

void rep_define_var3(const int32_t* id, const char* part1, const char* part2, const char* part3,
                     const char* name, const char* units, const char* description,
                     int32_t part1_len, int32_t part2_len, int32_t part3_len, int32_t name_len,
                     int32_t units_len, int32_t description_len) {
  // Three parts give two separators, "A*B*C", matching the form rep_report3 builds from its tags.
  define("rep_define_var3", id,
         joined({whole(part1, part1_len), whole(part2, part2_len), whole(part3, part3_len)}), name,
         units, description, name_len, units_len, description_len);
}

void rep_report(const int32_t* id, const float* value) { report("rep_report", id, value, ""); }

void rep_report1(const int32_t* id, const float* value, const char* tag1, int32_t tag1_len) {
  report("rep_report1", id, value, cutAtBlank(tag1, tag1_len));
}

void rep_report2(const int32_t* id, const float* value, const char* tag1, const char* tag2,
                 int32_t tag1_len, int32_t tag2_len) {
  report("rep_report2", id, value,
         joined({cutAtBlank(tag1, tag1_len), cutAtBlank(tag2, tag2_len)}));
}

void rep_report3(const int32_t* id, const float* value, const char* tag1, const char* tag2,
                 const char* tag3, int32_t tag1_len, int32_t tag2_len, int32_t tag3_len) {
  report(
      "rep_report3", id, value,
      joined({cutAtBlank(tag1, tag1_len), cutAtBlank(tag2, tag2_len), cutAtBlank(tag3, tag3_len)}));
}

void rep_close(void) {
  // The close goes through run, so a manager is made first if no earlier call made one, and an
  // exception while destroying it is reported without stopping the steps below.
  run("rep_close", [](ReportManager&) { ReportManager::destroyInstance(); });
  // A second close ends here, leaving the log alone.
  if (closed) return;
  halv::ReportLog::destroyInstance();
  // Set last, because run does nothing once the flag is up and the manager would not be destroyed.
  // The id counter is kept.
  closed = true;
}

void rep_set_period(const int32_t* first_day, const int32_t* last_day,
                    const int32_t* steps_per_hour) {
  if (first_day == nullptr || last_day == nullptr || steps_per_hour == nullptr) return;
  run("rep_set_period",
      [&](ReportManager& manager) { manager.setPeriod(*first_day, *last_day, *steps_per_hour); });
}

void rep_set_triple(const int32_t* index, const float* a, const float* b, const float* c) {
  if (index == nullptr || a == nullptr || b == nullptr || c == nullptr) return;
  run("rep_set_triple",
      [&](ReportManager& manager) { manager.setSeasonScales(*index, *a, *b, *c); });
}

void rep_update_step(const int32_t* step, const int32_t* hour, const int32_t* day,
                     const int32_t* startup, const int32_t* mode) {
  if (step == nullptr || hour == nullptr || day == nullptr || startup == nullptr || mode == nullptr)
    return;
  run("rep_update_step", [&](ReportManager& manager) {
    // The manager takes startup, step, day, hour, mode, while the flat call has step, hour, day,
    // startup, mode. The numbers are plain integers, so swapping day and hour would still compile.
    manager.updateStep(*startup != 0, *step, *day, *hour, *mode);
  });
}

void rep_set_option(const char* key, const char* value, int32_t key_len, int32_t value_len) {
  run("rep_set_option", [&](ReportManager& manager) {
    manager.setOption(whole(key, key_len), whole(value, value_len));
  });
}

// Fills the whole result field with the option's text and blanks, without a terminator. In a field
// of eight, "Yes" is followed by five blanks; a longer value is cut to the field.
void rep_get_option(char* result, int32_t result_len, const char* key, int32_t key_len) {
  if (result == nullptr || result_len <= 0) return;
  // Declared outside the body so that the field is still filled, with blanks, when the facility is
  // closed or the lookup throws.
  std::string value;
  run("rep_get_option",
      [&](ReportManager& manager) { value = manager.getOption(whole(key, key_len)); });
  const std::size_t length = static_cast<std::size_t>(result_len);
  const std::size_t copied = std::min(value.size(), length);
  std::memcpy(result, value.data(), copied);
  std::memset(result + copied, ' ', length - copied);
}

// Besides a false result from the manager, 0 can mean that the toggle did not run or failed.
int32_t rep_toggle_option(const char* key, int32_t key_len) {
  return answer("rep_toggle_option",
                [&](ReportManager& manager) { return manager.toggleOption(whole(key, key_len)); });
}

int32_t rep_option_true(const char* key, int32_t key_len) {
  return answer("rep_option_true",
                [&](ReportManager& manager) { return manager.isOptionTrue(whole(key, key_len)); });
}

int32_t rep_has_option_value(const char* key, const char* value, int32_t key_len,
                             int32_t value_len) {
  return answer("rep_has_option_value", [&](ReportManager& manager) {
    return manager.hasOptionValue(whole(key, key_len), whole(value, value_len));
  });
}

void rep_update_stylesheet(const char* key, const char* value, int32_t key_len, int32_t value_len) {
  run("rep_update_stylesheet", [&](ReportManager& manager) {
    manager.updateStyleSheet(whole(key, key_len), whole(value, value_len));
  });
}

void rep_write_default_config(void) {
  run("rep_write_default_config", [](ReportManager& manager) { manager.writeDefaultConfig(); });
}

// The pointer argument is ignored. The call does not close the facility, so rep_close remains a
// separate step, and it has to come afterwards because a closed facility writes nothing.
void rep_write_outputs(const void*) {
  run("rep_write_outputs", [](ReportManager& manager) { manager.writeOutputs(); });
}

}  // extern "C"
