// TRNSYS component data files: what a plant component that stands for a
// TRNSYS type takes from its data file ("../trnsys/trnsysInput<n>.txt" for
// plant component n): its nodes, parameters, inputs, derivatives, output
// maps and additional outputs, and its place in the plant matrix.
//
// Every reader shows what went wrong, then "TRNSYS input file error: " with
// the file and its own closing line, and returns status 1; status 0 when the
// whole section or file was read.
#pragma once

#include <string>

#include "common/arrays.h"
#include "model/network_stores.h"

namespace halv {

inline constexpr int kMaxTrnsysComponents = 3;
inline constexpr int kMaxTrnsysChangeable = 5;  // changeable parameters of a component
inline constexpr int kMaxTrnsysInputs = 50;
inline constexpr int kMaxTrnsysDerivatives = 100;
inline constexpr int kMaxTrnsysMapValue = 100;
inline constexpr int kTrnsysUnitCodeWidth = 3;
inline constexpr int kTrnsysDescriptionWidth = 80;
inline constexpr int kTrnsysUnitOffset = 10;  // the data file's unit above the base file unit

// A changeable parameter.
struct TrnsysChangeable {
  int number = -1;        // parameter number; -1 in an empty slot
  int type = 0;           // 1..8
  int link1 = 0;          // linked node, or for type 8 linked component
  int link2 = 0;          // linked connection, or linked additional output
  std::string unit_code;  // 3 characters
};

struct TrnsysInput {
  double value = 0.0;  // type 0
  int type = 0;
  // Linked node or component; for type -2 the control variable number, for
  // type 6 the type-6 input number.
  int link1 = 0;
  int link2 = 0;          // linked connection or linked additional output
  std::string unit_code;  // 3 characters
};

struct TrnsysOutputMap {
  int temperature = 0;
  int phase1_mass = 0;
  int phase2_mass = 0;
  std::string temperature_unit;  // 3 characters each
  std::string phase1_unit;
  std::string phase2_unit;
};

struct TrnsysAdditionalOutput {
  std::string description;  // 80 characters
  int position = 0;         // 1..100
  std::string unit_code;    // 3 characters
};

struct TrnsysComponent {
  int trnsys_type = 0;  // 1..999
  int parameter_count = 0;
  Array1<TrnsysChangeable, kMaxTrnsysChangeable> changeable;
  int input_count = 0;
  Array1<TrnsysInput, kMaxTrnsysInputs> input;
  Array1<TrnsysOutputMap, kMaxPlantNodes> output_map;
  Array1<TrnsysAdditionalOutput, kMaxPlantOutputs> additional_output;
  int derivative_count = 0;
  int derivative_method = 0;  // 1: initial values given
  Array1<double, kMaxTrnsysDerivatives> derivative_initial;
};

// The TRNSYS components read so far in this run; the one being read is the
// last counted.
struct TrnsysComponentDataType {
  int count = 0;  // 0..3
  Array1<TrnsysComponent, kMaxTrnsysComponents> component;
};
extern TrnsysComponentDataType TrnsysComponentData;

// The data file of plant component number: "../trnsys/trnsysInput<number>.txt".
std::string trnsys_file(int number);

// TRNNODES, the node count of a component from its data file, is declared
// in networks/hooks.h, beside the plant network reader that calls it.

// The sections of the data file open on unit, for the TRNSYS component last
// counted, which is plant component c with node_count nodes.
void TRNPARAMS(int c, int unit, int node_count, int& status);
void TRNINPUTS(int c, int unit, int node_count, int& status);
void TRNDERIV(int unit, int& status);
void TRNOUTMAP(int unit, int node_count, int& status);
void TRNADDOUT(int c, int unit, int& status);

// Reads the whole data file of plant component c and registers it in the
// plant matrix from the running coefficient and node positions, which move
// on by its node count; end_of_coefficients(c) receives the coefficient
// position after it. The network's connections are checked against its
// nodes.
void TRNREAD(int c, int code, int& next_coefficient, int& next_node,
             Array1<int, kMaxPlantComponents>& end_of_coefficients, int& status);

}  // namespace halv
