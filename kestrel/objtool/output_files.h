// The files that a verb of kestrel-obj writes, all or none: each is written to a temporary file
// beside it and renamed into place only when every output was written in full. An output that
// is one of the inputs (by any path or link), or that exists but is no regular file (a FIFO, a
// device), is refused before anything is written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kestrel::objtool {

struct output_file {
    std::string path;
    std::string contents;
};

// Refuses the outputs that must not be written; prints why on `err`. False when one is refused.
bool outputs_allowed(const std::vector<std::string>& outputs,
                     const std::vector<std::string>& inputs, std::ostream& err);

// Writes every output, or none ("cannot write PATH" on `err`, and no file is changed).
bool write_outputs(const std::vector<output_file>& outputs, std::ostream& err);

}  // namespace kestrel::objtool
