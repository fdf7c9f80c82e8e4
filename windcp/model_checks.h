// Range checks the coefficient models repeat before they use a value: each
// shows its message (except in batch mode), marks the run failed and answers
// false when the value is out of range.
#pragma once

namespace ventora {

bool vexp_in_range(float VeEXP);             // 0.10 to 0.45
bool pad_in_range(float PAD);                // 0 to 50
bool position_in_range(float XL, float ZH);  // both 0 to 1

}  // namespace ventora
