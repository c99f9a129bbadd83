#include "kestrel/core/source_input.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/error_flags.h"
#include "kestrel/core/macro_layer.h"

namespace kestrel {

namespace {

bool is_printable(char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7E;
}

// The longest piece a line read takes: raw_line_size - 1 bytes, as fgets with a buffer of
// raw_line_size would take; the rest of a longer line is read as the next lines.
constexpr int max_piece = raw_line_size - 1;

// Keeps at least max_piece bytes in the block unless the file ends first. Each read asks for
// a whole stream buffer's worth, which the library reads straight into the block.
void fill_block(std::FILE* file, source_block& block) {
    int held = block.end - block.begin;
    if (held >= max_piece) return;
    std::memmove(block.bytes, block.bytes + block.begin, static_cast<std::size_t>(held));
    block.begin = 0;
    block.end = held;
    while (block.end < max_piece) {
        std::size_t n = std::fread(block.bytes + block.end, 1, source_block_size, file);
        if (n == 0) return;
        block.end += static_cast<int>(n);
    }
}

constexpr uint64_t byte_ones = 0x0101010101010101;
constexpr uint64_t byte_high_bits = byte_ones * 0x80;

// x with its bytes in the opposite order.
constexpr uint64_t reverse_bytes(uint64_t x) {
    x = (x & 0x00FF00FF00FF00FF) << 8 | ((x >> 8) & 0x00FF00FF00FF00FF);
    x = (x & 0x0000FFFF0000FFFF) << 16 | ((x >> 16) & 0x0000FFFF0000FFFF);
    return x << 32 | x >> 32;
}
static_assert(reverse_bytes(0x0102030405060708) == 0x0807060504030201);

// The eight bytes at text as one word, the first byte lowest on any machine.
uint64_t load_little_endian(const char* text) {
    uint64_t word;
    std::memcpy(&word, text, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = reverse_bytes(word);
    return word;
}

// A high bit for every byte of x below 0x20 or of 0x7F and above, exact for the lowest such
// byte: below 0x20 the subtraction wraps to 0xE0 and above, from 0xA0 up it leaves the high bit,
// and from 0x7F to 0xFE the addition sets it. The bytes before the lowest such byte are
// printable, so no borrow or carry reaches it; what runs on from it only marks later bytes.
uint64_t non_printable_marks(uint64_t x) {
    return ((x - byte_ones * 0x20) | (x + byte_ones)) & byte_high_bits;
}

// Count of the printable bytes (0x20-0x7E) at the start of text, eight bytes per step. With `out`
// (room for `length` bytes) the bytes are copied there on the way, whole words at a time: bytes
// after the prefix may be copied too.
std::size_t printable_prefix(const char* text, std::size_t length, char* out = nullptr) {
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        if (out) std::memcpy(out + i, text + i, 8);
        const uint64_t found = non_printable_marks(load_little_endian(text + i));
        if (found != 0) return i + static_cast<std::size_t>(std::countr_zero(found) / 8);
    }
    for (; i < length && is_printable(text[i]); ++i)
        if (out) out[i] = text[i];
    return i;
}

// Bytes of a piece through its line end: a line feed, a carriage return and the line feed after
// it, or a carriage return alone (as old editors end lines); the whole piece without one.
std::size_t through_line_end(const char* piece, std::size_t from, std::size_t available) {
    for (std::size_t i = from; i < available; ++i) {
        if (piece[i] == '\n') return i + 1;
        if (piece[i] == '\r') return i + 1 < available && piece[i + 1] == '\n' ? i + 2 : i + 1;
    }
    return available;
}

// Reads the next piece of the file, up to max_piece bytes through the first line end, and
// cleans it into line's text, with its length. A piece of printable characters ending in its
// line feed, as nearly all are, is found and copied in one scan. Returns the bytes taken, 0 at
// the end of the file (the line is left as it was). Inlined in the line reading (the attribute
// is a hint other compilers ignore).
[[gnu::always_inline]] inline std::size_t read_piece(std::FILE* file, source_block& block,
                                                     line_state& line) {
    fill_block(file, block);
    const char* piece = block.bytes + block.begin;
    const auto available = static_cast<std::size_t>(std::min(block.end - block.begin, max_piece));
    if (available == 0) return 0;
    char* const out = line.text;
    static_assert(sizeof line.text == clean_line_size && max_piece < clean_line_size);
    const std::size_t printable = printable_prefix(piece, available, out);
    std::size_t length = available;
    if (printable == available || piece[printable] == '\n') {
        if (printable < available) length = printable + 1;
        out[printable] = '\0';
        line.text_length = static_cast<int>(printable);
    } else {
        length = through_line_end(piece, printable, available);
        line.text_length = static_cast<int>(clean_line(piece, length, out, clean_line_size));
    }
    block.begin += static_cast<int>(length);
    return length;
}

void pop_copy_frame(source_state& src) {
    std::fclose(src.current);
    const copy_frame& frame = src.stack[--src.depth];
    src.current = frame.file;
    src.line_number = frame.line_number;
    src.tag = frame.tag;
    src.file_number = frame.file_number;
    src.directory = frame.directory;
}

}  // namespace

std::size_t clean_line(const char* raw, std::size_t raw_length, char* out, std::size_t out_size) {
    std::size_t column = 0;
    const std::size_t limit = out_size - 1;
    std::size_t i = 0;
    while (i < raw_length && column < limit) {
        // A run of printable characters, nearly all of a line, is copied as one block.
        std::size_t count = std::min(printable_prefix(raw + i, raw_length - i), limit - column);
        std::memcpy(out + column, raw + i, count);
        column += count;
        i += count;
        if (i >= raw_length || column >= limit) break;
        auto c = static_cast<unsigned char>(raw[i++]);
        if (c == '\n' || c == '\r' || c == '\0') break;
        if (c == '\t') {
            // Blanks up to the next multiple of 8; a line that would grow past the buffer is cut.
            do out[column++] = ' ';
            while (column % 8 != 0 && column < limit);
        }
    }
    out[column] = '\0';
    return column;
}

std::FILE* open_source_text(const char* name) {
    // Opened without waiting (a FIFO would wait for a writer), then refused unless it is a
    // regular file: a directory, device, FIFO or socket holds no source text, and reading one
    // could block or never end.
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "r");
    if (!file) ::close(fd);
    return file;
}

namespace {

// The next line of the source files, inlined in both of its callers (the attribute is a hint
// other compilers ignore): read_line takes it for every line without E, where a call of its own
// would cost more than the reading of a short line.
[[gnu::always_inline]] inline bool next_source_line(assembler_run& run) {
    source_state& src = run.source;
    for (;;) {
        if (src.end_seen) src.end_of_source = true;
        if (src.end_of_source || !src.current) return false;
        ++src.lines_read;
        ++src.line_number;
        run.line.number = src.line_number;
        run.line.tag = src.tag;
        run.line.file_number = src.file_number;
        run.line.position = src.lines_read;
        if (read_piece(src.current, src.blocks[src.depth], run.line) > 0) {
            run.line.pos = -1;
            run.line.ch = 0;
            return true;
        }
        if (src.depth == 0) {
            src.end_of_source = true;
            return false;
        }
        pop_copy_frame(src);
    }
}

}  // namespace

bool read_line(assembler_run& run) {
    if (run.opts.extended && begin_extended_line(run)) return read_extended_line(run);
    return next_source_line(run);
}

bool read_source_line(assembler_run& run) {
    return next_source_line(run);
}

namespace {

std::FILE* open_in_directory(std::string_view dir, std::string_view name) {
    char candidate[name_buffer_size * 2];
    int length =
        std::snprintf(candidate, sizeof candidate, "%.*s/%.*s", static_cast<int>(dir.size()),
                      dir.data(), static_cast<int>(name.size()), name.data());
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof candidate) return nullptr;
    return open_source_text(candidate);
}

// The current directory, then every directory of PATH (an empty entry is the current one).
std::FILE* open_on_path(std::string_view name, const std::optional<std::string>& path) {
    if (std::FILE* f = open_in_directory(".", name)) return f;
    if (!path) return nullptr;
    std::string_view rest = *path;
    for (;;) {
        std::size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        if (std::FILE* f = open_in_directory(dir.empty() ? "." : dir, name)) return f;
        if (colon == std::string_view::npos) return nullptr;
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

namespace {

// The folder part of a path ("" for a name without one), with its final "/".
std::string folder_of(std::string_view path) {
    const std::size_t cut = path.find_last_of('/');
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

// The name as written, then with its last component in upper and in lower case.
int name_variants(std::string_view name, std::string (&variants)[3]) {
    const std::size_t start = name.find_last_of('/') + 1;  // npos + 1 is 0
    variants[0] = std::string(name);
    variants[1] = variants[0];
    variants[2] = variants[0];
    for (std::size_t i = start; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        variants[1][i] = static_cast<char>(std::toupper(c));
        variants[2][i] = static_cast<char>(std::tolower(c));
    }
    return variants[1] == variants[0] && variants[2] == variants[0] ? 1 : 3;
}

// With E: the name tried as written and in upper and lower case, first in the including file's
// folder, then in the places the dialect searches. `opened` gets the path that was opened.
}  // namespace

std::FILE* open_named_file(const assembler_run& run, std::string_view name, std::string& opened) {
    std::string variants[3];
    const int count = name_variants(name, variants);
    if (name.front() != '/' && !run.source.directory.empty()) {
        for (int i = 0; i < count; ++i) {
            opened = run.source.directory + variants[i];
            if (std::FILE* f = open_source_text(opened.c_str())) return f;
        }
    }
    for (int i = 0; i < count; ++i) {
        opened = variants[i];
        if (std::FILE* f = open_source_text(opened.c_str())) return f;
        if (std::FILE* f = open_on_path(variants[i], run.env.path)) return f;
    }
    return nullptr;
}

namespace {

// A device prefix of the family's file names (DSK1., WDS2., ...): a drive, not a file.
bool is_device_prefix(std::string_view device) {
    static constexpr std::string_view devices[] = {"DSK", "WDS", "HDS", "IDE", "SCS", "RD", "TIPI"};
    if (!device.empty() && device.back() >= '0' && device.back() <= '9') device.remove_suffix(1);
    for (std::string_view known : devices) {
        if (device.size() != known.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < known.size() && same; ++i)
            same = std::toupper(static_cast<unsigned char>(device[i])) == known[i];
        if (same) return true;
    }
    return false;
}

}  // namespace

std::size_t extended_file_name(const char* operand, char* name, std::size_t room) {
    const char quote = operand[0] == '"' || operand[0] == '\'' ? operand[0] : '\0';
    const char* p = quote ? operand + 1 : operand;
    std::size_t length = 0;
    for (; *p != '\0' && (quote ? *p != quote : *p != ' '); ++p)
        if (length < room) name[length++] = *p == '\\' ? '/' : *p;
    const std::string_view written(name, length);
    const std::size_t point = written.find('.');
    if (point != std::string_view::npos && written.find('/') == std::string_view::npos &&
        is_device_prefix(written.substr(0, point))) {
        std::memmove(name, name + point + 1, length - point - 1);
        length -= point + 1;
    }
    return length;
}

void set_main_directory(assembler_run& run) {
    run.source.directory = folder_of(run.source.main_path);
}

uint16_t open_copy_file(assembler_run& run, std::string_view name) {
    source_state& src = run.source;
    if (src.depth >= max_copy_depth || name.empty() || name.size() >= name_buffer_size)
        return flag_file;
    std::FILE* file = nullptr;
    std::string opened;
    if (run.opts.extended) {
        file = open_named_file(run, name, opened);
    } else {
        char file_name[name_buffer_size];
        std::memcpy(file_name, name.data(), name.size());
        file_name[name.size()] = '\0';
        file = open_source_text(file_name);
        if (!file) file = open_on_path(name, run.env.path);
    }
    if (!file) return flag_file;

    src.stack[src.depth++] =
        copy_frame{src.current, src.line_number, src.tag, src.file_number, src.directory};
    if (run.opts.extended) src.directory = folder_of(opened);
    src.file_number = src.next_file_number++;
    src.tag = src.next_tag;
    src.next_tag = src.next_tag >= '~' ? 'A' : static_cast<char>(src.next_tag + 1);
    src.current = file;
    src.blocks[src.depth].begin = src.blocks[src.depth].end = 0;
    src.line_number = 0;
    if (run.pass == 1) {
        try {
            src.file_table.push_back(file_entry{std::string(name), src.tag});
        } catch (const std::bad_alloc&) {
            // Without memory the entry is simply not made.
        }
    }
    return 0;
}

void close_copy_files(assembler_run& run) {
    source_state& src = run.source;
    if (run.macros.binary) {  // a BCOPY that END or the end of the source interrupted
        std::fclose(run.macros.binary);
        run.macros.binary = nullptr;
    }
    while (src.depth > 0) pop_copy_frame(src);
    src.current = src.main_file;
}

void write_file_table(assembler_run& run) {
    listing_sink* listing = run.out.listing;
    const source_state& src = run.source;
    if (!listing || src.file_table.empty()) return;
    char text[name_buffer_size + 16];
    listing->newline(run);
    listing->text(run, "FILE TAG PATHNAME");
    listing->set_heading(run, heading_kind::file_table);
    listing->newline(run);
    std::snprintf(text, sizeof text, "%4d  %c  %s", 1, ' ', src.main_path.c_str());
    listing->text(run, text);
    int number = 2;
    for (const file_entry& entry : src.file_table) {
        listing->newline(run);
        std::snprintf(text, sizeof text, "%4d  %c  %s", number++, entry.tag, entry.name.c_str());
        listing->text(run, text);
    }
    listing->newline(run);
    listing->set_heading(run, heading_kind::none);
    listing->new_page(run);
}

}  // namespace kestrel
