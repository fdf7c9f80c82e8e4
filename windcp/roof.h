// Pressure coefficient of a roof element for any wind direction.
#pragma once

namespace ventora {

// Y is the position across the roof (YL fraction), XL the position along it.
// Answers 1 when the run must end; cp is left as it was when a correction
// could not be formed.
int CPROOF(float VeEXP, float PAD, float RbH, float FAR, float SAR, float angle, float Y, float XL,
           int Islope, float Phi, float& cp);

int RFVEXP(float Y, float VeEXP, float reversed_angle, float& factor);
int RFPAD(float Y, float PAD, float& factor);
int RFRBH(float Y, float PAD, float RbH, float& factor);
int RFFAR(float Y, float FAR, float PAD, float& factor);
int RFSAR(float Y, float SAR, float PAD, float& factor);

}  // namespace ventora
