// Pressure coefficient of a wall element facing the wind (angle strictly
// between -90 and 90 degrees).
#pragma once

namespace ventora {

// Always answers 0; cp is left as it was when a correction could not be formed.
int CPWINDWARD(float VeEXP, float PAD, float RbH, float FAR, float SAR, float angle, float ZH,
               float XL, float& cp);

int WWVEXP(float ZH, float VeEXP, float& factor);
int WWPAD(float ZH, float PAD, float& factor);
int WWRBH(float ZH, float PAD, float RbH, float& factor);
int WWFAR(float ZH, float FAR, float PAD, float& factor);
int WWSAR(float ZH, float SAR, float PAD, float& factor);
float WWANGLE(float ZH, float angle, float XL);

}  // namespace ventora
