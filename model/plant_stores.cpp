// The plant component parameters and the look-up of a plant component by
// name.
#include <algorithm>
#include <string>

#include "common/fixed_text.h"
#include "common/store_reset.h"
#include "model/network_stores.h"

namespace halv {

PlantComponentParametersType PlantComponentParameters;

namespace {
const StoreReset reset_plant_parameters{[] { PlantComponentParameters = {}; }};
}  // namespace

void PCNAMEIDX(int count, std::string_view name, int& index) {
  index = 0;
  const std::string wanted = pad(cut(name, kPlantComponentNameWidth), kPlantComponentNameWidth);
  for (int i = 1; i <= std::min(count, kMaxPlantComponents); ++i) {
    if (pad(PlantNetwork.plant_component_name[i], kPlantComponentNameWidth) == wanted) {
      index = i;
      return;
    }
  }
}

}  // namespace halv
