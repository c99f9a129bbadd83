// Helpers for listing tests: a listing writer on a temporary file, and the
// written text split into lines.
#pragma once

#include <string>
#include <vector>

#include "kestrel/output/listing_writer.h"
#include "kestrel/output/tests/temp_stream.h"

namespace kestrel::testing {

struct listing_fixture {
    temp_stream out;
    listing_writer listing;

    listing_fixture() {
        listing.attach(out.file());
        listing.set_module_name("PROG");
        listing.set_date_time("05-MAR-95", "14:07:09");
        listing.start_pass();
    }

    // Everything written so far, with the lines the writer still holds.
    std::string contents() {
        listing.flush();
        return out.contents();
    }

    // The written lines (split at line ends), without the page header of page 1.
    std::vector<std::string> body_lines() {
        std::vector<std::string> lines = split_lines(contents());
        if (lines.size() >= 3) lines.erase(lines.begin(), lines.begin() + 3);
        return lines;
    }

    static std::vector<std::string> split_lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t at = 0;
        while (true) {
            size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end == std::string::npos ? end : end - at));
            if (end == std::string::npos) return lines;
            at = end + 1;
        }
    }
};

}  // namespace kestrel::testing
