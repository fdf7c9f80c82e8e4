// The built-in table of report-variable definitions. Loading it registers
// every row in order, so that row k of a fresh process gets definition id k.
#pragma once

#include <cstdint>

namespace halv {

constexpr int kReportDefinitionRows = 682;
constexpr int kRecordPathWidth = 256;
constexpr int kRecordMetaNameWidth = 16;
constexpr int kRecordMetaValueWidth = 16;
constexpr int kRecordDescriptionWidth = 512;

// One row: blank-padded fixed-width texts, as the flat calls take them.
struct ReportVariableRecord {
  std::int32_t id = 0;  // the definition id once registered
  char path[kRecordPathWidth] = {};
  char metaName[kRecordMetaNameWidth] = {};
  char metaValue[kRecordMetaValueWidth] = {};
  char description[kRecordDescriptionWidth] = {};
  std::int32_t reserved = 0;
};

// The record of row 1 to kReportDefinitionRows.
ReportVariableRecord& reportVariableRecord(int row);

// Fills every row's record and registers it; a second load registers every
// row again under the next ids.
void REPLOADDEFINITIONS();
// Registers one record through rep_add_definition and writes its id.
void REPADDDEFINITION(ReportVariableRecord& record);

}  // namespace halv
