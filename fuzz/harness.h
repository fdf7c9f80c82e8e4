// What the morphel fuzz targets share. Each input runs the real program's
// road in-process, as a user's script would run it: in a work folder emptied
// before every run, with HOME in a folder of its own whose preferences name
// the staged installation, the terminal bound to a sink (standard input
// empty, so a question meets the end of input), TMPDIR in a folder of its
// own, and every program stop turned into a ProgramStop throw, so that a
// failed run ends the run, not the fuzzer. What a run writes is held to the
// output rules (output_rule.h), and a run that ends with status 0 must not
// have printed a failure's token line ("morphel_error ...", "morphel_abort
// ...", "dxf2v_error ...") or stop text ("morphel aborted.").
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/output_rule.h"

namespace halv::fuzz {

// A file of the work folder (its path relative to it) and its content.
using File = std::pair<std::string, std::string_view>;

// The input as text.
std::string_view text(const uint8_t* data, std::size_t size);

// The installation defaults the runs read: the staged defaults file, with
// each (old, new) text of `replaced` replaced (a database named by the
// input, say). Once per process, before the first run.
void use_defaults(const std::vector<std::pair<std::string, std::string>>& replaced = {});

// The staged installation folder and the work folder.
std::filesystem::path stage();
std::filesystem::path work();

// The content of a file of the project (a path relative to its top folder).
std::string project_file(const std::string& relative);

// Runs morphel with the arguments after the work folder has been emptied,
// given the example model (model/cfg, model/zones) when `with_model` and an
// empty model to import into (new/cfg, new/zones), then given `files`
// (which may replace a file of the example model). What the run adds to the
// work folder must stay within the output rule. The run's exit status.
int run_morphel(const std::vector<std::string>& args, const std::vector<File>& files,
                bool with_model = false);

// Reads the model that the last run made, given by its configuration `cfg`
// (relative to the work folder), as a later conversion of the user's would
// read it: to a DXF drawing. A model that an import made and that this
// conversion cannot read is a finding: the target aborts. Nothing is done
// when the last run made no configuration.
void read_back_model(const std::string& cfg);

// Runs `read` in the work folder as the last run left it (its stores
// still holding the model it read), under the same terminal, stops and
// output rules; `input` is the size of the input it reads.
void run_in_work(const std::function<void()>& read, std::size_t input);

}  // namespace halv::fuzz
