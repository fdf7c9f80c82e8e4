// The numbers an import writes in fixed-width fields of the new model's
// files. A value too wide for its field would be written as asterisks and
// leave a model that cannot be read back, so the import refuses it instead.
#pragma once

namespace halv {

// After the reading phase, before anything of the model is made: the site's
// latitude and longitude difference and every vertex of every zone. False
// when one does not fit its field: the import is refused ("gbXML import
// refused: " and a message naming the value, its field and the field's
// limits) as for a file past a store's limit.
bool imported_numbers_fit();

// The same for the base area of zone `zone`, once the zone generation has
// found it.
bool base_area_fits(int zone);

}  // namespace halv
