/*
 * Turns the user's slot file into bindings plus messages for whatever was rejected. ReadSlotFile
 * opens the path, checks the opened file, reads a bounded amount and passes the bytes to
 * ParseSlotFile, which refuses content with zero bytes and hands numbered lines to SlotFileParser.
 * The parser remembers which line bound each code, so the first of two lines for one code wins. A
 * bad line costs just itself, while a problem with the file as a whole leaves no bindings.
 */
#include "corvane/shell/slot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "corvane/shell/menu_labels.h"

namespace corvane::shell {
namespace {

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool HasControlCharacter(std::string_view text) {
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below
        // 0x20 without the cast.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

// The reason a code field cannot be bound, or nothing for a slot's code.
std::optional<std::string> CodeProblem(std::string_view field, int& code) {
    const char* end = field.data() + field.size();
    auto [stop, error] = std::from_chars(field.data(), end, code);
    // Parsing stops at the first character that is no digit, so "52x" yields 52 but is refused
    // because stop is not the end; a value too big for int shows in error.
    if (field.empty() || error != std::errc() || stop != end) return "the code is not a number";
    if (IsSlotCode(code)) return std::nullopt;
    const MenuLabels labels = MakeMenuLabels();
    // The last digit is the first argument and the tens the second: code 23 is looked up as At(3,
    // 2).
    const std::string& item = labels.At(code % 10, code / 10);
    if (code < 1 || code % 10 == 0 || item.empty())
        return "there is no menu item with code " + std::to_string(code);
    return "code " + std::to_string(code) + " is the item " + std::string(Trim(item)) +
           ", not a slot";
}

class SlotFileParser {
  public:
    explicit SlotFileParser(const std::string& name) : name_(name) {}

    void Line(std::string_view line, int number) {
        // Trim leaves a CR alone, so without this a file with CR LF ends would carry it into its
        // commands and have its blank lines reported.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') return;
        if (std::optional<std::string> problem = Bind(text, number))
            result_.problems.push_back(name_ + " line " + std::to_string(number) +
                                       " skipped: " + *problem);
    }

    SlotFile Take() { return std::move(result_); }

  private:
    std::optional<std::string> Bind(std::string_view text, int number) {
        if (text.size() > kMaxSlotLineBytes)
            return "longer than " + std::to_string(kMaxSlotLineBytes) + " bytes";
        std::size_t firstBar = text.find('|');
        std::size_t secondBar =
            firstBar == std::string_view::npos ? firstBar : text.find('|', firstBar + 1);
        // Only the first two bars split the line; in "52 | List | ls | sort" the command is "ls |
        // sort".
        if (secondBar == std::string_view::npos) return "not CODE | LABEL | COMMAND LINE";
        SlotBinding binding;
        if (auto problem = CodeProblem(Trim(text.substr(0, firstBar)), binding.code))
            return problem;
        std::string_view label = Trim(text.substr(firstBar + 1, secondBar - firstBar - 1));
        std::string_view command = Trim(text.substr(secondBar + 1));
        if (label.empty()) return "the label is empty";
        if (HasControlCharacter(label)) return "the label holds a control character";
        if (command.empty()) return "no command line after the second |";
        // Line numbers start at 1, so 0 means the code is still free. CodeProblem has let through
        // slot codes alone, which keeps the index inside the array.
        if (int earlier = lineOfCode_[binding.code])
            return "code " + std::to_string(binding.code) + " is bound already on line " +
                   std::to_string(earlier);
        // Recorded after the checks have passed, so a skipped line does not claim its code and a
        // later line may still bind it.
        lineOfCode_[binding.code] = number;
        binding.label = label;
        binding.command = command;
        result_.bindings.push_back(std::move(binding));
        return std::nullopt;
    }

    const std::string& name_;
    SlotFile result_;
    int lineOfCode_[100] = {};  // slot codes are below 100
};

SlotFile WholeFileSkipped(const std::string& name, const std::string& reason) {
    SlotFile skipped;
    skipped.problems.push_back(name + " skipped: " + reason);
    return skipped;
}

// Reads at most `limit` + 1 bytes, so that a larger file shows as one.
std::optional<std::string> ReadUpTo(int descriptor, std::size_t limit) {
    std::string bytes;
    char buffer[65536];
    // The size is tested before each read, so the result can pass the limit by up to one buffer.
    // Exactly `limit` bytes still cause another read, which tells the end of the file from more
    // data.
    while (bytes.size() <= limit) {
        ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
}

}  // namespace

const SlotBinding* SlotFile::Find(int code) const {
    for (const SlotBinding& binding : bindings)
        if (binding.code == code) return &binding;
    return nullptr;
}

std::string SlotFileSafetyProblem(const std::string& name, unsigned owner, unsigned mode,
                                  unsigned user) {
    if (owner != user && owner != 0)
        return "owned by another user (uid " + std::to_string(owner) + ")";
    if ((mode & (S_IWGRP | S_IWOTH)) != 0)
        return "writable by group or others (chmod go-w " + name + ")";
    return {};
}

SlotFile ParseSlotFile(std::string_view bytes, const std::string& name) {
    std::size_t zero = bytes.find('\0');
    if (zero != std::string_view::npos) {
        auto line = 1 + std::count(bytes.begin(), bytes.begin() + zero, '\n');
        return WholeFileSkipped(
            name, "not a text file (a zero byte on line " + std::to_string(line) + ")");
    }
    SlotFileParser parser(name);
    int number = 0;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        // Without a further newline `end` is npos and substr takes the rest, so an unterminated
        // last line is parsed too.
        parser.Line(bytes.substr(0, end), ++number);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return parser.Take();
}

SlotFile ReadSlotFile(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT) return {};
        return WholeFileSkipped(path, std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    struct stat facts {};
    std::string problem;
    std::optional<std::string> bytes;
    // Asking the descriptor, not the path, ties the checks to the very file that is read, even if
    // the path is replaced meanwhile.
    if (fstat(descriptor, &facts) != 0 || !S_ISREG(facts.st_mode)) {
        problem = "not a regular file";
    } else {
        problem = SlotFileSafetyProblem(path, facts.st_uid, facts.st_mode, geteuid());
        if (problem.empty()) bytes = ReadUpTo(descriptor, kMaxSlotFileBytes);
        // The message is built before close, which may change errno.
        if (problem.empty() && !bytes)
            problem = std::string("cannot be read (") + std::strerror(errno) + ")";
    }
    close(descriptor);
    // An empty problem means the read succeeded, so `bytes` holds a value here.
    if (problem.empty() && bytes->size() > kMaxSlotFileBytes)
        problem = "larger than " + std::to_string(kMaxSlotFileBytes) + " bytes";
    if (!problem.empty()) return WholeFileSkipped(path, problem);
    return ParseSlotFile(*bytes, path);
}

}  // namespace corvane::shell
