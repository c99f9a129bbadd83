/*
 * Replaces a group of output files in two stages. The contents first go to temporary files beside
 * their targets, and only when all of them are complete are they renamed into place, so a failed
 * write leaves the existing files as they were. A separate check, which writes nothing to disk,
 * refuses outputs that clash with an input or with each other.
 */
#include "kestrel/objtool/output_files.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace kestrel::objtool {

namespace {

namespace fs = std::filesystem;

// The file an output path names: through a symbolic link to its target, so that the link
// stays and the file it points to is replaced.
fs::path final_path(const std::string& path) {
    std::error_code ec;
    const fs::path target = fs::canonical(path, ec);
    // Resolving fails for a file that does not exist yet; the path is then used as given.
    return ec ? fs::path(path) : target;
}

bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Finds the same file under different spellings or links; if the comparison fails, as when
    // neither file exists, the answer is no.
    return fs::equivalent(a, b, ec) && !ec;
}

std::string refusal(const std::string& output, const std::vector<std::string>& inputs,
                    const std::vector<std::string>& earlier) {
    std::error_code ec;
    const fs::file_status status = fs::status(output, ec);
    // A missing output is fine, but a directory or a device is refused, since the rename is meant
    // to replace a plain file.
    if (!ec && fs::exists(status) && !fs::is_regular_file(status)) return "not a regular file";
    for (const std::string& input : inputs) {
        if (same_file(output, input)) return "the output is the input " + input;
    }
    for (const std::string& other : earlier) {
        // The names are compared as well because two outputs that do not exist yet cannot be
        // recognised as the same file.
        if (other == output || same_file(output, other)) return "named for two outputs";
    }
    return "";
}

// A new file beside `target`, opened for writing; its name is in `path`.
std::FILE* open_beside(const fs::path& target, fs::path& path) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Starts from the target again each time, or the suffixes of failed attempts would pile
        // up.
        path = target;
        path += ".tmp" + std::to_string(random() % 1000000);
        // The x mode fails if the name is taken, so another file is not overwritten and the next
        // attempt draws a new number.
        if (std::FILE* file = std::fopen(path.c_str(), "wbx")) return file;
    }
    return nullptr;
}

// The contents in a temporary file beside the output; false when a write failed.
bool write_beside(const fs::path& target, const std::string& contents, fs::path& temporary) {
    std::FILE* file = open_beside(target, temporary);
    if (!file) return false;
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // Closed even after a short write, and the result counts: buffered bytes may fail to reach the
    // file only at this point.
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    // The rename would otherwise give an existing output the permissions of a new file. A failure
    // to copy them does not fail the write.
    if (written && closed && fs::exists(target, ec))
        fs::permissions(temporary, fs::status(target, ec).permissions(), ec);
    if (written && closed) return true;
    fs::remove(temporary, ec);
    return false;
}

void remove_all(const std::vector<fs::path>& paths) {
    std::error_code ec;
    for (const fs::path& path : paths) fs::remove(path, ec);
}

}  // namespace

bool outputs_allowed(const std::vector<std::string>& outputs,
                     const std::vector<std::string>& inputs, std::ostream& err) {
    std::vector<std::string> earlier;
    for (const std::string& output : outputs) {
        const std::string problem = refusal(output, inputs, earlier);
        if (!problem.empty()) {
            err << "kestrel-obj: " << output << ": " << problem << "\n";
            return false;
        }
        earlier.push_back(output);
    }
    return true;
}

bool write_outputs(const std::vector<output_file>& outputs, std::ostream& err) {
    // Both lists run parallel to `outputs`: index i means the same file in all three.
    std::vector<fs::path> targets, temporaries;
    for (const output_file& output : outputs) {
        fs::path temporary;
        targets.push_back(final_path(output.path));
        if (!write_beside(targets.back(), output.contents, temporary)) {
            // Removes the temporaries of earlier outputs; write_beside has already dealt with its
            // own.
            remove_all(temporaries);
            err << "kestrel-obj: cannot write " << output.path << "\n";
            return false;
        }
        temporaries.push_back(temporary);
    }
    for (size_t i = 0; i < outputs.size(); ++i) {
        std::error_code ec;
        fs::rename(temporaries[i], targets[i], ec);
        if (ec) {
            // Those before i have already been renamed and stay in place; only the remaining
            // temporaries are removed.
            remove_all({temporaries.begin() + i, temporaries.end()});
            err << "kestrel-obj: cannot write " << outputs[i].path << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace kestrel::objtool
