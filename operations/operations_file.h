// Reading an operations file line by line: what the zone's reader (EROPER)
// and the schedule import (ERZSCHED) share.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "model/operations_stores.h"

namespace halv {

// Lines of an operations file on a unit. A line that cannot be read, and a
// value that cannot be taken from it, end the reading; values_read() tells
// whether every value of the current line has been taken.
class OperationsLines {
 public:
  explicit OperationsLines(int unit) : unit_(unit) {}
  int unit() const { return unit_; }

  // A line of up to 124 characters with its items counted.
  bool read_line(std::string_view description);
  // A notes line of up to 248 characters, without trailing blanks.
  bool read_notes(std::string_view description, std::string& notes);
  void get_int(int& value, int minimum, int maximum, std::string_view act,
               std::string_view description);
  void get_real(float& value, float minimum, float maximum, std::string_view act,
                std::string_view description);
  void get_word(std::string& word, int width, std::string_view description);
  bool values_read() const { return ok_; }
  // The status of the last value taken.
  int last_value_status() const { return value_status_; }

  const std::string& line() const { return line_; }
  int items() const { return items_; }
  void move_to(int pos) { pos_ = pos; }
  int position() const { return pos_; }
  // The first 50 characters of the last line read, blank-padded.
  std::string quoted() const;
  // Steps back so that the last line is read again.
  void step_back();

  // "<routine>: conversion error in..." with the last line read and the
  // file's name; the unit is closed.
  void conversion_error(std::string_view routine);
  // A count beyond what the stores hold: the message; false for the caller.
  bool store_full(std::string_view what, int limit) const;

 private:
  int unit_;
  std::string line_;
  std::string last_;
  int items_ = 0;
  int pos_ = 0;
  bool ok_ = true;
  int value_status_ = 0;
};

// The values of an air-flow range line (infiltration, ventilation, source
// zone, source temperature) and of a flow period line (start, end and the
// same four), under the names the messages give them.
using RangeNames = std::array<std::string_view, 4>;
using PeriodNames = std::array<std::string_view, 6>;
void get_air_range(OperationsLines& lines, AirFlowRange& range, const RangeNames& names);
bool read_air_range(OperationsLines& lines, AirFlowRange& range, std::string_view description,
                    const RangeNames& names);
void get_flow_period(OperationsLines& lines, AirFlowPeriod& period, const PeriodNames& names,
                     int max_source_zone);

// The head of an operations file: its form, and the notes line that follows
// the header and date lines (for a file without a header, its first line).
struct OperationsHeader {
  int version = kOperationsOldest;
  bool headed = false;      // the first line begins "*Operations"
  bool recognised = false;  // with one of the four version texts
  std::string notes;        // the 2.1 and 3.0 forms: the air flow notes
};
bool read_operations_header(OperationsLines& lines, OperationsHeader& header);

// One "*type" line of a gain type definition.
struct GainTypeLine {
  std::string label;    // 12 characters
  std::string keyword;  // 16 characters, "dynamicpeople" stored as "dynamic_people"
  int slot = 0;
  int attribute_1 = 0;
  int attribute_2 = 0;
};
// Takes the items of a "*type" line after column `start`.
bool read_gain_type_line(OperationsLines& lines, int start, GainTypeLine& type);

// The casual section of the 2.1 and 3.0 forms: the casual gain notes (after
// an optional "*casual" line) and the "*type" lines, each handed to store
// with its number 1, 2, ...; the first other line ends them. False when a
// line cannot be read (the file ends among the type lines), a type line
// cannot be read or store refuses a type.
bool read_casual_section(OperationsLines& lines, std::string& notes,
                         const std::function<bool(int, const GainTypeLine&)>& store);

}  // namespace halv
