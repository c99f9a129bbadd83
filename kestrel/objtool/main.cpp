// kestrel-obj: checks, dumps, links and disassembles kestrel's object files.
#include <iostream>
#include <string>
#include <vector>

#include "kestrel/objtool/commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return kestrel::objtool::run_objtool(args, std::cout, std::cerr);
}
