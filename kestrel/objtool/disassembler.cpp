/*
 * Turns object modules and raw memory images into assembler source text. disassembly_of_module and
 * disassembly_of_image bring both kinds of input into one form, segments of words with names and
 * positions, and disassemble hands that to a source_writer. The writer works in a fixed order: it
 * cuts the words into lines and requests labels, then chooses names, then prints the header, the
 * lines and the end. Labels are tied to line numbers, so the lines must not change once they are
 * cut. While printing, the writer tracks the location counter so that the end can restore the
 * input's final position.
 */
#include "kestrel/objtool/disassembler.h"

#include <map>
#include <set>

#include "kestrel/objtool/disassembly_labels.h"
#include "kestrel/objtool/hex_text.h"
#include "kestrel/objtool/instruction_decoder.h"

namespace kestrel::objtool {

namespace {

std::string register_name(unsigned number) {
    return "R" + std::to_string(number & 15);
}

// One source line: an instruction with its extension words, or one DATA word.
struct code_line {
    size_t segment;
    size_t index;  // of the first word in the segment
    std::optional<instruction_match> instruction;
    int words = 1;
    // Equals the line's index in lines_ and is the key under which labels_ knows the line.
    size_t number = 0;  // of the line in the output
};

class source_writer {
  public:
    explicit source_writer(const disassembly_input& input) : in_(input) {}

    std::string run() {
        split_lines();
        choose_names();
        write_header();
        for (const code_line& line : lines_) write_line(line);
        write_end();
        return out_;
    }

  private:
    const code_word& word_at(const code_line& line, int offset) const {
        return in_.segments[line.segment].words[line.index + offset];
    }
    // A word takes two bytes, so word 3 of a segment at >0100 stands at >0106. The cast wraps the
    // address at 16 bits.
    uint16_t address_of(const code_line& line, int offset = 0) const {
        return static_cast<uint16_t>(in_.segments[line.segment].address +
                                     2 * (line.index + offset));
    }
    bool relocatable(const code_line& line) const { return in_.segments[line.segment].relocatable; }

    // An instruction needs an absolute word of its own and all its extension words.
    std::optional<code_line> instruction_line(size_t s, size_t i) const {
        const code_segment& segment = in_.segments[s];
        const code_word& word = segment.words[i];
        // A relocatable or external word has no fixed value until linking, so it cannot be an
        // operation word. Extension words are free to be either.
        if (word.relocatable || !word.reference.empty()) return std::nullopt;
        auto match = decode_instruction(word.value);
        if (!match) return std::nullopt;
        const int words = 1 + extension_words(*match, word.value);
        // An instruction cut off by the end of its segment becomes DATA; its extension words are
        // not taken from the next segment.
        if (i + words > segment.words.size()) return std::nullopt;
        return code_line{s, i, match, words};
    }

    // Three steps in a needed order: cut and register all lines, attach the defined names, then
    // request labels for targets. A jump can point forward, so its target can be resolved only
    // when all lines are known.
    void split_lines() {
        for (size_t s = 0; s < in_.segments.size(); ++s) {
            const code_segment& segment = in_.segments[s];
            for (size_t i = 0; i < segment.words.size();) {
                code_line line = instruction_line(s, i).value_or(code_line{s, i, std::nullopt, 1});
                line.number = lines_.size();
                labels_.add_line(place_of(segment.relocatable, address_of(line)), s);
                lines_.push_back(line);
                i += line.words;
            }
        }
        for (const object_symbol& d : in_.definitions) {
            const auto line = labels_.resolve(place_of(d.relocatable, d.value), std::nullopt);
            if (line) labels_.define(*line, d.name);
        }
        for (const code_line& line : lines_) add_target_label(line);
    }

    // Jump targets and branch (B, BL, BLWP @address) targets that begin a line get labels.
    void add_target_label(const code_line& line) {
        if (!line.instruction) return;
        const uint16_t word = word_at(line, 0).value;
        std::optional<uint32_t> target;
        if (line.instruction->format == 2) {
            target = place_of(relocatable(line), jump_target(line));
        } else if (is_branch(*line.instruction) && (word & 0x3F) == 0x20) {
            // Low bits 0x20 are operand form 2 with register 0, a plain @address without an index
            // register, whose address is the first extension word. For an external target that
            // word is not an address in this module, so no label is requested.
            const code_word& ext = word_at(line, 1);
            if (ext.reference.empty()) target = place_of(ext.relocatable, ext.value);
        }
        if (!target) return;
        if (const auto resolved = labels_.resolve(*target, line.number)) labels_.want(*resolved);
    }

    static bool is_branch(const instruction_match& m) {
        return m.name == "B" || m.name == "BL" || m.name == "BLWP";
    }

    // The low byte is a signed count of words from the word after the jump. At >0100 a
    // displacement of 2 gives >0106, and >FF, which is -1, gives >0100 again.
    uint16_t jump_target(const code_line& line) const {
        const int8_t displacement = static_cast<int8_t>(word_at(line, 0).value & 0xFF);
        return static_cast<uint16_t>(address_of(line) + 2 + 2 * displacement);
    }

    // Defined and external names are handed over as taken, so that generated names can keep clear
    // of them.
    void choose_names() {
        std::set<std::string> taken;
        for (const auto& d : in_.definitions) taken.insert(d.name);
        for (const auto& r : in_.references) taken.insert(r);
        names_ = labels_.assign_names(taken);
    }

    // Pads the label to 7 columns and the operation to 5, with one space when either is longer, so
    // that the fields stay separated.
    void put(const std::string& label, const std::string& operation,
             const std::string& operands = "") {
        std::string line = label;
        line += std::string(label.size() < 7 ? 7 - label.size() : 1, ' ');
        line += operation;
        if (!operands.empty())
            line += std::string(operation.size() < 5 ? 5 - operation.size() : 1, ' ') + operands;
        out_ += line + "\n";
    }

    // The base name is needed as soon as something may be printed relative to it: a relocatable
    // segment, word, definition, entry or final position, or a nonzero relocatable length.
    bool needs_base() const {
        if (in_.length != 0 || (in_.entry && in_.entry->relocatable)) return true;
        if (in_.final && in_.final->relocatable) return true;
        for (const auto& s : in_.segments) {
            if (s.relocatable) return true;
            for (const auto& w : s.words) {
                if (w.relocatable) return true;
            }
        }
        for (const auto& d : in_.definitions) {
            if (d.relocatable) return true;
        }
        return false;
    }

    // Puts up to eight names on one directive: ten names give a line of eight and a line of two.
    void put_name_list(const char* directive, const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); i += 8) {
            std::string list;
            for (size_t j = i; j < names.size() && j < i + 8; ++j)
                list += (j > i ? "," : "") + names[j];
            put("", directive, list);
        }
    }

    void write_header() {
        out_ += "* " + in_.title + "\n";
        if (!in_.module_name.empty()) put("", "IDT", "'" + in_.module_name + "'");
        std::vector<std::string> defs;
        for (const auto& d : in_.definitions) defs.push_back(d.name);
        put_name_list("DEF", defs);
        put_name_list("REF", in_.references);
        // This must come before the first RORG or AORG, while $ is still the initial location,
        // which at_ takes to be relocatable 0.
        if (needs_base()) put(names_.base, "EQU", "$");
        for (const auto& d : in_.definitions) {
            // A definition whose place has no label, or a label with another name, gets its value
            // by EQU instead.
            const std::string* label = labels_.name_at(place_of(d.relocatable, d.value), {});
            if (!label || *label != d.name)
                put(d.name, "EQU", d.relocatable ? relocatable_text(d.value) : hex(d.value));
        }
    }

    std::string relocatable_text(uint16_t value) const {
        return value == 0 ? names_.base : names_.base + "+" + hex(value);
    }

    // A word as an expression: its external name, a label, or a number. `from` is the index of
    // the line that holds the word (none for the entry).
    std::string value_text(const code_word& word, bool absolute_label,
                           std::optional<size_t> from) const {
        // The external name comes first because the value of a marked word is only a link of its
        // chain. Absolute words are matched with labels only on request, since a plain constant
        // can equal an address by chance.
        if (!word.reference.empty()) return word.reference;
        if (word.relocatable || absolute_label) {
            const std::string* label =
                labels_.name_at(place_of(word.relocatable, word.value), from);
            if (label) return *label;
        }
        return word.relocatable ? relocatable_text(word.value) : hex(word.value);
    }

    // General operand in bits 5-0 of `field`; `ext` is the index of its extension word.
    std::string general_operand(const code_line& line, unsigned field, int& ext,
                                bool branch) const {
        // Bits 5-4 choose the form and bits 3-0 the register: 0x13 is *R3, 0x35 is *R5+ and 0x24
        // is @address(R4). Only the @ form uses an extension word, and it moves `ext` on for the
        // next operand.
        const unsigned reg = field & 15;
        switch (field >> 4) {
            case 0:
                return register_name(reg);
            case 1:
                return "*" + register_name(reg);
            case 3:
                return "*" + register_name(reg) + "+";
            default: {
                const std::string address =
                    "@" + value_text(word_at(line, ext++), branch, line.number);
                return reg ? address + "(" + register_name(reg) + ")" : address;
            }
        }
    }

    std::string jump_operand(const code_line& line) const {
        const uint16_t target = jump_target(line);
        if (const std::string* label =
                labels_.name_at(place_of(relocatable(line), target), line.number))
            return *label;
        // Reading the 16-bit difference as signed keeps a jump across the end of the address space
        // short: from >FFFE to >0002 is $+4.
        const int offset = static_cast<int16_t>(target - address_of(line));
        if (offset == 0) return "$";
        return offset > 0 ? "$+" + std::to_string(offset) : "$-" + std::to_string(-offset);
    }

    std::string operands(const code_line& line) const {
        const uint16_t word = word_at(line, 0).value;
        const bool branch = is_branch(*line.instruction);
        int ext = 1;
        switch (line.instruction->format) {
            case 1: {
                // The source is formatted in its own statement because it must take its extension
                // word before the destination does; the operands of + have no fixed order of
                // evaluation.
                const std::string source = general_operand(line, word & 0x3F, ext, false);
                return source + "," + general_operand(line, (word >> 6) & 0x3F, ext, false);
            }
            case 2:
                return jump_operand(line);
            case 3:
            case 9:
                return general_operand(line, word & 0x3F, ext, false) + "," +
                       register_name((word >> 6) & 15);
            case 4:
                return general_operand(line, word & 0x3F, ext, false) + "," +
                       std::to_string((word >> 6) & 15);
            case 5:
                return register_name(word & 15) + "," + std::to_string((word >> 4) & 15);
            case 6:
                return general_operand(line, word & 0x3F, ext, branch);
            case 8:
                return register_name(word & 15) + "," +
                       value_text(word_at(line, 1), false, line.number);
            case 10:
                return std::to_string(static_cast<int8_t>(word & 0xFF));
            case 11:
                return value_text(word_at(line, 1), false, line.number);
            case 12:
                return register_name(word & 15);
            default:  // 7
                return "";
        }
    }

    void start_segment(const code_segment& segment) {
        if (segment.relocatable) {
            put("", "RORG", relocatable_text(segment.address));
        } else {
            put("", "AORG", hex(segment.address));
        }
        // The directive moves the location counter, and at_ follows it for the comparison in
        // write_end.
        at_ = {segment.relocatable, segment.address};
    }

    void write_line(const code_line& line) {
        const code_segment& segment = in_.segments[line.segment];
        if (line.index == 0) start_segment(segment);
        const std::string& name = labels_.name(line.number);
        if (line.instruction) {
            put(name, std::string(line.instruction->name), operands(line));
        } else {
            put(name, "DATA", value_text(word_at(line, 0), false, line.number));
        }
        at_.address = address_of(line, line.words);
        // The end of the relocatable segment written last, which write_end compares with the
        // module's length.
        if (segment.relocatable) relocatable_end_ = at_.address;
    }

    // Leaves the location counter and the relocatable part's length where the input had them.
    void write_end() {
        if (in_.last_byte) {
            // An image of a single byte has no lines, so write_line has not yet set its origin.
            if (lines_.empty()) start_segment(in_.segments.front());
            put("", "BYTE", ">" + hex(*in_.last_byte).substr(3));
        }
        if (in_.final && in_.final->relocatable) {
            if (!at_.relocatable || at_.address != in_.final->address)
                put("", "RORG", relocatable_text(in_.final->address));
        } else if (in_.final) {
            // The AORG below would leave the relocatable part ending at its last written word.
            // When that differs from the module's length, a RORG to the length comes first, and
            // the counter must then be moved back to the absolute position.
            if (relocatable_end_ != in_.length) {
                put("", "RORG", relocatable_text(in_.length));
                at_.relocatable = true;
            }
            if (at_.relocatable || at_.address != in_.final->address)
                put("", "AORG", hex(in_.final->address));
        }
        if (!in_.entry) return put("", "END");
        put("", "END",
            value_text({in_.entry->address, in_.entry->relocatable, ""}, true, std::nullopt));
    }

    // Held by reference, so the input must outlive the writer.
    const disassembly_input& in_;
    std::vector<code_line> lines_;
    line_labels labels_;
    name_scheme names_;
    std::string out_;
    code_position at_{true, 0};
    uint16_t relocatable_end_ = 0;
};

// Where each word stands in the file, by place: several sections may load one place.
struct placed_word {
    size_t order;  // of the word in the file
    code_word* word;
};

// The word of a chain at `place`: the last one in the file before `before` (the earlier
// reference, which the writer links to), else the last one there; nullptr for none.
code_word* chain_word(const std::map<uint32_t, std::vector<placed_word>>& words, uint32_t place,
                      size_t& before) {
    const auto found = words.find(place);
    if (found == words.end()) return nullptr;
    const placed_word* chosen = &found->second.back();
    // The list is in file order, so the last match is the nearest earlier word. With words 3 and 9
    // at this place, a `before` of 7 picks 3, while a `before` of 2 finds none earlier and keeps
    // 9.
    for (const placed_word& w : found->second) {
        if (w.order < before) chosen = &w;
    }
    before = chosen->order;
    return chosen->word;
}

// Marks every word of every reference chain with the reference's name.
void mark_chains(disassembly_input& input, const object_module& module) {
    std::map<uint32_t, std::vector<placed_word>> words;
    size_t order = 0;
    for (auto& segment : input.segments) {
        for (size_t i = 0; i < segment.words.size(); ++i) {
            // These pointers lead into input.segments, so no segment or word may be added or
            // removed until the marking is done.
            words[place_of(segment.relocatable, segment.address + 2 * i)].push_back(
                {order++, &segment.words[i]});
        }
    }
    for (const object_symbol& reference : module.references) {
        if (!has_chain(reference)) continue;
        uint32_t place = place_of(reference.relocatable, reference.value);
        size_t before = order;
        // Each chain word holds the place of the next, and an absolute 0 ends the chain. If >0020
        // holds relocatable >0010 and the word there holds 0, both get the reference's name. A
        // chain that runs in a circle stops at a word already marked, and the step count bounds
        // the loop as well.
        for (size_t steps = 0; steps <= order; ++steps) {
            code_word* word = chain_word(words, place, before);
            if (!word || !word->reference.empty()) break;
            word->reference = reference.name;
            if (word->value == 0 && !word->relocatable) break;
            place = place_of(word->relocatable, word->value);
        }
    }
}

}  // namespace

disassembly_input disassembly_of_module(const object_module& module, bool entry_absolute) {
    disassembly_input input;
    input.title = "module " + module.name + ", disassembled by kestrel-obj";
    input.module_name = module.name;
    input.length = module.length;
    input.definitions = module.definitions;
    for (const auto& r : module.references) input.references.push_back(r.name);
    for (const object_segment& s : module.segments) {
        if (s.words.empty()) continue;
        code_segment segment{s.relocatable, s.address, {}};
        for (const object_word& w : s.words) segment.words.push_back({w.value, w.relocatable, ""});
        input.segments.push_back(std::move(segment));
    }
    // The loop above dropped empty segments, but one at the very end still tells where the
    // location counter finished.
    if (!module.segments.empty() && module.segments.back().words.empty()) {
        input.final =
            code_position{module.segments.back().relocatable, module.segments.back().address};
    }
    if (module.entry) {
        // The entry counts as relocatable unless the caller asks otherwise or the module has no
        // relocatable length.
        input.entry = code_position{!entry_absolute && module.length != 0, *module.entry};
    }
    mark_chains(input, module);
    return input;
}

disassembly_input disassembly_of_image(const std::string& bytes, uint16_t origin) {
    disassembly_input input;
    input.title = "memory image from " + hex(origin) + ", disassembled by kestrel-obj";
    if (bytes.size() % 2) input.last_byte = static_cast<uint8_t>(bytes.back());
    code_segment segment{false, origin, {}};
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The high byte comes first, so 0x12 0x34 gives >1234. The casts to uint8_t keep bytes
        // above 0x7F from being sign-extended.
        const uint16_t value = static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) << 8 |
                                                     static_cast<uint8_t>(bytes[i + 1]));
        segment.words.push_back({value, false, ""});
    }
    // A single byte still makes a segment, without words, because write_end takes the origin from
    // it. An empty image makes none.
    if (!segment.words.empty() || input.last_byte) input.segments.push_back(std::move(segment));
    return input;
}

std::string disassemble(const disassembly_input& input) {
    return source_writer(input).run();
}

}  // namespace kestrel::objtool
