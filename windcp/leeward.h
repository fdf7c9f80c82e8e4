// Pressure coefficient of a wall element in the lee or passed along by the
// wind (angle -90 degrees or below, or 90 degrees or above).
#pragma once

namespace ventora {

// Answers 1 when the run must end; cp is left as it was when a correction
// could not be formed.
int CPLEEWARD(float VeEXP, float PAD, float RbH, float FAR, float SAR, float angle, float ZH,
              float XL, float& cp);

int LWVEXP(float ZH, float VeEXP, float& factor);
int LWPAD(float ZH, float PAD, float& factor);
int LWRBH(float ZH, float PAD, float RbH, float& factor);
int LWFAR(float ZH, float FAR, float PAD, float& factor);
int LWSAR(float ZH, float SAR, float PAD, float& factor);
float LWANGLE(float ZH, float angle, float XL);

}  // namespace ventora
