/*
 * Formats a time as a local time stamp and tries numbered names until stat no longer finds one.
 */
#include "corvane/platform/window/screenshot_name.h"

#include <sys/stat.h>

#include <ctime>

namespace corvane::platform {

std::string NextScreenshotName(long long now) {
    time_t t = static_cast<time_t>(now);
    tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "corvane-%Y%m%d-%H%M%S", &local);
    std::string name = std::string(stamp) + ".png";
    struct stat info {};
    // Any stat failure ends the search; with the plain name and "-2" taken, the result ends in
    // "-3.png".
    for (int n = 2; stat(name.c_str(), &info) == 0; ++n) {
        name = std::string(stamp) + "-" + std::to_string(n) + ".png";
    }
    return name;
}

}  // namespace corvane::platform
