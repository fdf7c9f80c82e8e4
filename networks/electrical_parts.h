// What the electrical network's reader, writer and pick lists share: the
// keywords of its codes and the texts shown for table entries. Only the
// electrical network's own files use this header.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halv::electrical_parts {

// The network-type lines of the file, by code 1..6.
inline constexpr std::array<std::string_view, 6> kNetworkTypeLines = {
    "  d.c.", "  1-phase", "  2-phase", "  3-phase", "  balanced", "  mixed"};
// Node-type keywords by code 1..4, hybrid kinds by code 1..4.
inline constexpr std::array<std::string_view, 4> kNodeTypes = {"variable", "fixed_V", "calc_PV",
                                                               "calc_plant"};
inline constexpr std::array<std::string_view, 4> kHybridKinds = {"zone", "spmaterial", "plant",
                                                                 "flow"};

// The code (1..n) of a keyword in a list, 0 when it is none of them.
template <std::size_t N>
int code_of(const std::array<std::string_view, N>& words, std::string_view word) {
  for (std::size_t i = 0; i < N; ++i) {
    if (words[i] == word) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The keyword of a code, empty for a code outside the list.
template <std::size_t N>
std::string word_of(const std::array<std::string_view, N>& words, int code) {
  return code >= 1 && code <= static_cast<int>(N) ? std::string(words[code - 1]) : std::string();
}

// The name of the phase-type code in the network's list; empty outside it.
std::string phase_name(int code);

// Data items in lines of eight ("2X,G12.5" each) after lead; the last line
// holds the rest. No line for no items.
std::vector<std::string> data_lines(std::span<const float> items, int count, std::string_view lead);

// Puts the phase-type names and the network-type labels to their defaults.
void default_name_lists();

// The name of node n as the tables show it: "     0      " for no node, its
// number for one beyond the node table.
std::string node_label(int n);

}  // namespace halv::electrical_parts
