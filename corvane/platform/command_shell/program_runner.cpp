#include "corvane/platform/command_shell/program_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace corvane {
namespace {

// sh's own commands and keywords that a user might start a line with.
constexpr std::string_view kShellWords[] = {
    "!",     ".",    ":",      "[",      "{",       "alias", "break", "case",  "command",
    "continue", "eval", "exec", "export", "false",  "for",   "getopts", "if",  "kill",
    "printf", "pwd", "read",   "readonly", "return", "set",  "shift", "test",  "times",
    "trap",  "true", "type",   "ulimit", "umask",   "unalias", "unset", "until", "wait",
    "while"};

bool is_executable_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool has_shell_syntax(std::string_view word) {
    return word.find_first_of("=$`\"'()<>;&*?[]~\\{}") != std::string_view::npos;
}

// Size of the UTF-8 sequence a lead byte starts (1 for anything that is not a lead byte).
size_t sequence_length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool valid_sequence(const std::string& data, size_t at, size_t length) {
    if (length == 1) return false;  // a stray continuation byte or an invalid lead byte
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(data[at + k]) & 0xC0) != 0x80) return false;
    }
    return true;
}

int input_descriptor(const std::string* input) {
    if (!input) return open("/dev/null", O_RDONLY | O_CLOEXEC);
    int fd = memfd_create("corvane-pipe", MFD_CLOEXEC);
    if (fd < 0) return -1;
    size_t done = 0;
    while (done < input->size()) {
        ssize_t n = ::write(fd, input->data() + done, input->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    lseek(fd, 0, SEEK_SET);
    return fd;
}

// Passes everything the child writes to `out`; stops passing (but keeps reading, so the
// child is not blocked) once the user has stopped the output.
void copy_output(int fd, ShellOutput& out) {
    ConsoleText text;
    bool passing = true;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (passing) passing = out.write(text.clean(std::string_view(buffer, n)));
    }
    if (passing) out.write(text.finish());
}

ProgramStatus wait_for(pid_t pid) {
    ProgramStatus status;
    status.started = true;
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0) {
        if (errno != EINTR) return status;
    }
    if (WIFEXITED(raw)) status.exit_code = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) status.signal = WTERMSIG(raw);
    return status;
}

}  // namespace

std::string ConsoleText::clean(std::string_view chunk) {
    std::string data = pending_ + std::string(chunk);
    pending_.clear();
    std::string result;
    size_t i = 0;
    while (i < data.size()) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        size_t length = sequence_length(c);
        if (i + length > data.size()) {
            pending_ = data.substr(i);
            break;
        }
        if (c == '\n') {
            result += '\n';
            column_ = 0;
        } else if (c == '\t') {
            do {
                result += ' ';
                ++column_;
            } while (column_ % 8 != 0);
        } else if (c >= 0x80 && !valid_sequence(data, i, length)) {
            result += '?';
            ++column_;
            length = 1;
        } else if (c >= 0x20 && c != 0x7F) {
            result.append(data, i, length);
            ++column_;
        }
        i += length;
    }
    return result;
}

std::string ConsoleText::finish() {
    std::string rest;
    rest.swap(pending_);
    return rest.empty() ? rest : "?";
}

bool program_exists(std::string_view word) {
    if (word.empty()) return false;
    if (has_shell_syntax(word)) return true;
    for (std::string_view shell_word : kShellWords) {
        if (word == shell_word) return true;
    }
    std::string name(word);
    if (name.find('/') != std::string::npos) return is_executable_file(name);
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t begin = 0;
    for (;;) {
        size_t end = dirs.find(':', begin);
        std::string dir = dirs.substr(begin, end == std::string::npos ? end : end - begin);
        if (is_executable_file((dir.empty() ? "." : dir) + "/" + name)) return true;
        if (end == std::string::npos) return false;
        begin = end + 1;
    }
}

ProgramStatus run_program(const std::string& line, const std::string* input, ShellOutput& out) {
    ProgramStatus status;
    int in_fd = input_descriptor(input);
    int pipe_fds[2];
    if (in_fd < 0 || pipe2(pipe_fds, O_CLOEXEC) != 0) {
        status.start_error = std::strerror(errno);
        if (in_fd >= 0) close(in_fd);
        return status;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_fd, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
    char sh[] = "sh", dash_c[] = "-c";
    std::string command = line;
    char* argv[] = {sh, dash_c, command.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in_fd);
    close(pipe_fds[1]);
    if (error != 0) {
        close(pipe_fds[0]);
        status.start_error = std::strerror(error);
        return status;
    }
    copy_output(pipe_fds[0], out);
    close(pipe_fds[0]);
    return wait_for(pid);
}

}  // namespace corvane
