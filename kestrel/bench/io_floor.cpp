// The read-and-write floor of the kestrel benchmark: what only reading the sources twice and
// writing a listing and an object file of given sizes takes, through buffered C streams of the
// buffer sizes kestrel's driver uses. scripts/bench_kestrel.sh times it like an assembler run
// and prints kestrel's time as a multiple of it.
// Usage: kestrel_bench_floor DIR LISTING_BYTES LISTING_LINES OBJECT_BYTES OBJECT_LINES SOURCE...
//        writes DIR/FLOOR.LST and DIR/FLOOR.OBJ; prints the bytes read on standard output.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The stream buffer sizes of kestrel's driver, and the blocks in which it reads a source file
// (a read of a whole block goes past the stream buffer, straight into the block).
constexpr int source_buffer_size = 4096;
constexpr int source_block_size = 32768;
constexpr int listing_buffer_size = 8192;
constexpr int object_buffer_size = 2048;

// Reads a file to its end in kestrel's source blocks; returns the bytes read.
long read_file(const char* name) {
    std::FILE* file = std::fopen(name, "r");
    if (!file) {
        std::perror(name);
        std::exit(1);
    }
    static char buffer[source_buffer_size];
    std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
    static char block[source_block_size];
    long total = 0;
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;)
        total += static_cast<long>(n);
    std::fclose(file);
    return total;
}

// Writes `bytes` bytes as `lines` lines of about equal length (one library call per line, as a
// writer that composes a line and then writes it would make).
// The stream gets `buffer` as its buffer (setvbuf takes the size only with a buffer).
void write_file(const std::string& name, char* buffer, int buffer_size, long bytes, long lines) {
    std::FILE* file = std::fopen(name.c_str(), "w");
    if (!file) {
        std::perror(name.c_str());
        std::exit(1);
    }
    std::setvbuf(file, buffer, _IOFBF, static_cast<std::size_t>(buffer_size));
    static char text[4096];
    std::memset(text, 'x', sizeof text);
    if (lines < 1) lines = 1;
    long left = bytes;
    for (long line = 0; line < lines && left > 0; ++line) {
        long length = line == lines - 1 ? left : bytes / lines;
        if (length > static_cast<long>(sizeof text)) length = sizeof text;
        if (length < 1) length = 1;
        text[length - 1] = '\n';
        std::fwrite(text, 1, static_cast<std::size_t>(length), file);
        text[length - 1] = 'x';
        left -= length;
    }
    if (std::fclose(file) != 0) {
        std::perror(name.c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: kestrel_bench_floor DIR LISTING_BYTES LISTING_LINES "
                     "OBJECT_BYTES OBJECT_LINES SOURCE...\n");
        return 2;
    }
    const std::string dir = argv[1];
    long read = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 6; i < argc; ++i) read += read_file(argv[i]);
    }
    static char listing_buffer[listing_buffer_size];
    static char object_buffer[object_buffer_size];
    write_file(dir + "/FLOOR.LST", listing_buffer, listing_buffer_size, std::atol(argv[2]),
               std::atol(argv[3]));
    write_file(dir + "/FLOOR.OBJ", object_buffer, object_buffer_size, std::atol(argv[4]),
               std::atol(argv[5]));
    std::printf("%ld\n", read);
    return 0;
}
