/*
 * Tests model inputs against fixed limits that themselves count as in range. A refused value goes
 * through fails, which reports it, sets RunStatus to 1 and returns false, so a check can return
 * its result directly.
 */
#include "windcp/model_checks.h"

#include <string_view>

#include "windcp/terminal.h"
#include "windcp/ventora_stores.h"

namespace ventora {
namespace {

bool fails(std::string_view message) {
  show_unless_batch(message);
  RunStatus = 1;
  return false;
}

}  // namespace

bool vexp_in_range(float VeEXP) {
  if (VeEXP < 0.10f || VeEXP > 0.45f) return fails("VeEXP out of range (.10-.45)");
  return true;
}

bool pad_in_range(float PAD) {
  if (PAD < 0.0f || PAD > 50.0f) return fails("PAD out of range (0-50)");
  return true;
}

bool position_in_range(float XL, float ZH) {
  // XL is tested first, so a position wrong in both values gives one message.
  if (XL < 0.0f || XL > 1.0f) return fails("XL out of range (0.- 1.)");
  if (ZH < 0.0f || ZH > 1.0f) return fails("ZH out of range (0.- 1.)");
  return true;
}

}  // namespace ventora
