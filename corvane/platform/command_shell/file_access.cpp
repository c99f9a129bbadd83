#include "corvane/platform/command_shell/file_access.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "corvane/platform/command_shell/console_text.h"

namespace corvane::command_shell {
namespace {

// Writes all of `data` to `fd`; 0 or the errno.
int WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// Passes everything `in` holds to `out`; 0 or the errno.
int Pass(int in, int out) {
    char buffer[65536];
    for (;;) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        if (int error = WriteAll(out, buffer, static_cast<size_t>(n))) return error;
    }
}

}  // namespace

int ReadWholeFile(const std::string& path, std::string& text) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    text.clear();
    char buffer[65536];
    int error = 0;
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) error = errno;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return error;
}

std::string ShownText(const std::string& text) {
    ConsoleText console;
    std::string shown = console.Clean(text) + console.Finish();
    if (!shown.empty() && shown.back() != '\n') shown += '\n';
    return shown;
}

int CopyFileBytes(const std::string& from, const std::string& to, bool append) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    int out =
        open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
    if (out < 0) {
        int error = errno;
        close(in);
        return error;
    }
    int error = Pass(in, out);
    close(in);
    if (close(out) != 0 && error == 0) error = errno;
    return error;
}

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system (or a C library, as the web build's) without the no-replace rename:
    // look first, then rename.
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace corvane::command_shell
