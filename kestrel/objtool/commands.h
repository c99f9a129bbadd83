// The kestrel-obj program minus main(): the verbs check, dump, link and disasm over files, with
// their messages and exit status (0 when everything was sound and written, 1 otherwise).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kestrel::objtool {

int run_objtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const usage_text;

}  // namespace kestrel::objtool
