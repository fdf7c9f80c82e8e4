// The contaminant model of a flow network: up to four contaminants carried
// with the air through the flow network, with their hourly outdoor
// concentrations, chemical rate constants between pairs of them, initial
// concentrations at the network's internal nodes, filter efficiencies of flow
// components, source and sink models and the links between nodes and
// source/sink models. The configuration reader names the file; CTMREAD
// (config/contaminants.h) reads it into ContaminantModel.
#pragma once

#include <string>

#include "common/arrays.h"

namespace halv {

inline constexpr int kMaxContaminants = 4;
inline constexpr int kMaxContaminantTimeSteps = 120;
inline constexpr int kAmbientHours = 24;
inline constexpr int kMaxSourceSinks = 30;              // source/sink models, and entries of a list
inline constexpr int kSourceSinkValues = 9;             // data values of one source/sink model
inline constexpr int kContaminantFlowNodes = 328;       // flow nodes of the network
inline constexpr int kContaminantFlowComponents = 328;  // flow components of the network

struct ContaminantModelType {
  int count = 0;  // contaminants, 0..4
  // 1 once a contaminants file is named and its first section has been read.
  int flag = 0;
  Array1<std::string, kMaxContaminants> name;              // 12 characters
  int time_steps = 0;                                      // 1..120
  Array2<float, kMaxContaminants, kAmbientHours> ambient;  // (contaminant, hour)
  // The numbers on each contaminant's list line: (position, contaminant).
  Array2<int, kMaxSourceSinks, kMaxContaminants> source_sink_list;
  // (contaminant of the first name, contaminant of the second name)
  Array2<float, kMaxContaminants, kMaxContaminants> rate;
  Array2<float, kMaxContaminants, kContaminantFlowNodes> node_concentration;
  Array2<float, kMaxContaminants, kContaminantFlowComponents> filter_efficiency;
  int source_sink_count = 0;                                           // 0..30
  Array1<std::string, kMaxSourceSinks> source_sink_name;               // 12 characters
  Array1<int, kMaxSourceSinks> source_sink_type;                       // 0..6
  Array2<float, kMaxSourceSinks, kSourceSinkValues> source_sink_data;  // (model, value)
  Array1<int, kContaminantFlowNodes> node_link_count;                  // 0..30
  Array2<int, kMaxSourceSinks, kContaminantFlowNodes> node_link;       // (position, node)
};
extern ContaminantModelType ContaminantModel;

}  // namespace halv
