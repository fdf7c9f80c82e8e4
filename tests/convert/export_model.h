// The small two-zone model that the export tests write: an office with a
// window (its transparent-construction flag set) and a store room whose
// geometry file holds two obstruction blocks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/run_stores.h"
#include "common/units.h"
#include "convert/command_line.h"
#include "geometry/geometry_reader.h"
#include "model/conversion_stores.h"
#include "model/model_description.h"
#include "halv_test.h"

namespace halv::test {

// Copies the zone files into the current folder and reads them as the
// configuration reader would; the output file is opened on unit 2.
inline void load_export_model(const std::string& output_format, const std::string& output_file) {
  const char* files[] = {"office.geo", "store.geo"};
  ModelSize.zones = 2;
  for (int z = 1; z <= 2; ++z) {
    std::filesystem::copy_file(fixture(std::string("convert/") + files[z - 1]), files[z - 1],
                               std::filesystem::copy_options::overwrite_existing);
    ZoneFileNames.geometry[z] = files[z - 1];
    int status = 0;
    GEOREAD(19, files[z - 1], z, 1, 6, status);
    ASSERT_EQ(status, 0) << files[z - 1];
  }
  ZoneFileFlags.flags(1, kZoneFlagTransparent) = 1;
  OutputFormat.format = output_format;
  UnitOpen how;
  how.status = UnitStatus::Replace;
  ASSERT_EQ(open_unit(ConverterUnits.output, output_file, how), 0);
}

}  // namespace halv::test
