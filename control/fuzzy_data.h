// The fuzzy-logic data of the building loops whose periods use the fuzzy
// logic law (17), read from the control file's fuzzy-logic section.
#pragma once

namespace halv {

inline constexpr int kFuzzyLaw = 17;

// Reads the fuzzy-logic section of the control file open on unit (at its
// first line) into FuzzyControlData, when a building period uses law 17.
// status: 1 after a failure (reported on the terminal), else the status of
// the readers it used (0 after a complete reading); unchanged when no period
// needs the data.
void FZDATA(int unit, int& status);

}  // namespace halv
