// Roof shape corrections: the last factor of the roof model, by roof type and
// by whether the element lies at mid length (X exactly 0.5).
#pragma once

namespace ventora {

// Flat roof: position across YW, wind angle A (0 to 90), position along X.
float RFFLAT(float YW, float A, float X);
// Single slope roof at mid length and elsewhere (A 0 to 180).
float RFSLOPEMID(float Y, float A, float Phi);
float RFSLOPE(float Y, float A, float Phi, float X);
// Gable roof at mid length and elsewhere (A 0 to 90).
float RFGABLEMID(float YW, float A, float Phi);
float RFGABLE(float YW, float A, float Phi, float X);

}  // namespace ventora
