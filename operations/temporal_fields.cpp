#include "operations/temporal_fields.h"

#include <string>

#include "common/getters.h"
#include "common/messages.h"
#include "operations/temporal_stores.h"

namespace halv {

FieldLine take_temporal_field(std::string_view line, int& pos, std::string_view kind, int item,
                              int field, std::string_view where) {
  int limit = 0;
  if (kind == "REAL") limit = kMaxTemporalRealFields;
  if (kind == "TEXT") limit = kMaxTemporalTextFields;
  if (kind == "INTG") limit = kMaxTemporalIntFields;
  if (limit == 0) return FieldLine::PassedOver;
  TemporalItemDefinitionsType& d = TemporalItemDefinitions;
  int st = 0;
  int ia = 0;
  EGETWI(line, pos, ia, 0, 0, "-", "IA", st);
  EGETWI(line, pos, d.ic(item, field), 0, 0, "-", "IC", st);
  if (ia < 1 || ia > limit) {
    USRMSG(std::string(where) + ": a field puts its values at " + std::to_string(ia) + ",",
           "beyond what an item can hold.", "W");
    return FieldLine::Refused;
  }
  d.ia(item, field) = ia;
  if (kind == "REAL") {
    EGETWR(line, pos, d.tmar(item, ia), 0.0f, 0.0f, "-", "value", st);
    EGETWR(line, pos, d.tmin(item, ia), 0.0f, 0.0f, "-", "minimum", st);
    EGETWR(line, pos, d.tmax(item, ia), 0.0f, 0.0f, "-", "maximum", st);
    d.field_kind(item, field) = kTemporalReal;
    ++d.real_fields[item];
  } else if (kind == "TEXT") {
    EGETW(line, pos, d.tmat(item, ia), kTemporalValueTextWidth, "-", "text value", st);
    d.field_kind(item, field) = kTemporalText;
    ++d.text_fields[item];
  } else {
    EGETWI(line, pos, d.itmar(item, ia), 0, 0, "-", "value", st);
    EGETWI(line, pos, d.itmin(item, ia), 0, 0, "-", "minimum", st);
    EGETWI(line, pos, d.itmax(item, ia), 0, 0, "-", "maximum", st);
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
