/*
 * Reads one field line of an item into the shared item store. The kind word picks the set of value
 * slots, and two numbers come first: IA, the slot for the values, and IC. Values go straight into
 * the slots, but the field gets its kind and is counted only once every number has been read.
 */
#include "operations/temporal_fields.h"

#include <string>

#include "common/getters.h"
#include "common/messages.h"
#include "operations/temporal_stores.h"

namespace halv {

FieldLine take_temporal_field(std::string_view line, int& pos, std::string_view kind, int item,
                              int field, std::string_view where) {
  // The upper bound of IA depends on the kind: 13 is a valid slot for REAL (18) or TEXT (16) but
  // is refused for INTG (12). A limit still at 0 marks another kind, and pos has not moved then.
  int limit = 0;
  if (kind == "REAL") limit = kMaxTemporalRealFields;
  if (kind == "TEXT") limit = kMaxTemporalTextFields;
  if (kind == "INTG") limit = kMaxTemporalIntFields;
  if (limit == 0) return FieldLine::PassedOver;
  TemporalItemDefinitionsType& d = TemporalItemDefinitions;
  // Every number of the line must be one: a value that is not keeps the
  // item from being read, whatever else the line holds.
  bool numbers = true;
  const auto whole = [&](int& value, std::string_view what) {
    int st = 0;
    EGETWI(line, pos, value, 0, 0, "-", what, st);
    numbers = numbers && st == 0;
  };
  const auto real = [&](float& value, std::string_view what) {
    int st = 0;
    EGETWR(line, pos, value, 0.0f, 0.0f, "-", what, st);
    numbers = numbers && st == 0;
  };
  const auto no_number = [&] {
    USRMSG(
        std::string(where) + ": a " + std::string(kind) + " field holds a value that is no number:",
        line, "W");
    return FieldLine::Refused;
  };
  int ia = 0;
  int ic = 0;
  whole(ia, "IA");
  whole(ic, "IC");
  if (!numbers) return no_number();
  // Checked before its first use as an index, since IA comes from the line and addresses the slot
  // arrays below.
  if (ia < 1 || ia > limit) {
    USRMSG(std::string(where) + ": a field puts its values at " + std::to_string(ia) + ",",
           "beyond what an item can hold.", "W");
    return FieldLine::Refused;
  }
  d.ic(item, field) = ic;
  d.ia(item, field) = ia;
  if (kind == "REAL") {
    real(d.tmar(item, ia), "value");
    real(d.tmin(item, ia), "minimum");
    real(d.tmax(item, ia), "maximum");
  } else if (kind == "TEXT") {
    int st = 0;
    EGETW(line, pos, d.tmat(item, ia), kTemporalValueTextWidth, "-", "text value", st);
  } else {
    whole(d.itmar(item, ia), "value");
    whole(d.itmin(item, ia), "minimum");
    whole(d.itmax(item, ia), "maximum");
  }
  // The values read are already in their slots here, but a refused field keeps its former
  // field_kind and leaves the counts unchanged.
  if (!numbers) return no_number();
  if (kind == "REAL") {
    d.field_kind(item, field) = kTemporalReal;
    ++d.real_fields[item];
  } else if (kind == "TEXT") {
    d.field_kind(item, field) = kTemporalText;
    ++d.text_fields[item];
  } else {
    d.field_kind(item, field) = kTemporalInteger;
    ++d.integer_fields[item];
  }
  std::string description;
  int rst = 0;
  EGETRM(line, pos, description, kTemporalFieldTextWidth, "-", "field description", rst);
  d.tdfdes(item, field) = description;
  return FieldLine::Stored;
}

}  // namespace halv
