/*
 * Links modules into one 64K memory image. Each module's relocatable part first gets a base, then
 * all words go into an array of cells that remember who loaded them and whether they still need
 * that base. Once every used name has one definition, the chains of references are walked through
 * the cells and replaced by final addresses. Only then are the other relocatable words adjusted
 * and the bytes stored. Errors are collected in the result, and a link with errors leaves its
 * image empty.
 */
#include "kestrel/objtool/linker.h"

#include <algorithm>
#include <map>
#include <memory>

#include "kestrel/objtool/hex_text.h"

namespace kestrel::objtool {

namespace {

// One word of memory while the modules are linked.
struct cell {
    // Stays -1 for a word that no module loaded; such cells are left out of the image.
    int owner = -1;  // index of the module that loaded it
    uint16_t value = 0;
    // The owner's base is still to be added to the value.
    bool relocatable = false;
    bool filled = false;  // holds a resolved external reference
};

struct definition {
    uint16_t address;
    int module;
};

// "A", "A and B", "A, B and C" (with " and in " as `last`: "A, B and in C").
std::string listed(const std::vector<std::string>& items, const char* last) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? last : ", ";
        text += items[i];
    }
    return text;
}

class linker {
  public:
    // Both arguments are kept by reference and must outlive the linker. There is one cell for each
    // even address, so an address is halved to find its cell.
    linker(const std::vector<link_input>& inputs, const link_options& options)
        : inputs_(inputs), options_(options), cells_(std::make_unique<cell[]>(0x8000)) {}

    link_result run() {
        // Each step relies on the ones before it, and the first that fails ends the link. The
        // result is moved out, so run is called once per linker.
        if (place_modules() && load_words() && names_resolve() && resolve_chains()) {
            relocate_and_store();
        }
        return std::move(result_);
    }

  private:
    std::string who(int module) const {
        return inputs_[module].module.name + " (" + inputs_[module].file + ")";
    }
    bool refuse(const std::string& message) {
        result_.errors.push_back(message);
        return false;
    }

    bool place_modules() {
        uint32_t next = options_.base;
        for (size_t m = 0; m < inputs_.size(); ++m) {
            const object_module& module = inputs_[m].module;
            // The sum is 32 bits wide, so a part that ends exactly at >10000 fits and one byte
            // more is refused.
            if (next + module.length > 0x10000) {
                return refuse(who(m) + ": the relocatable part of " + hex(module.length) +
                              " bytes does not fit at " + hex(next) + " below >10000");
            }
            // Modules are added in input order, so the same index serves inputs_ and
            // result_.modules everywhere below.
            result_.modules.push_back(
                {inputs_[m].file, module.name, static_cast<uint16_t>(next), module.length, {}});
            // Rounds up to an even address for the next module: a part of >0123 bytes at >A000
            // ends at >A123, so the next base is >A124.
            next = (next + module.length + 1) & ~1u;
        }
        return true;
    }

    bool load_words() {
        for (size_t m = 0; m < inputs_.size(); ++m) {
            for (const object_segment& segment : inputs_[m].module.segments) {
                uint32_t address = segment.address;
                if (segment.relocatable) address += result_.modules[m].base;
                // Tested before any word is loaded, as a later address would index past the cells.
                // A segment without words cannot fail here.
                if (!segment.words.empty() && address + 2 * segment.words.size() > 0x10000) {
                    return refuse(who(m) + ": words at " + hex(address) + " run past >FFFF");
                }
                for (const object_word& word : segment.words) {
                    if (!load(m, address, word)) return false;
                    address += 2;
                }
            }
        }
        return true;
    }

    bool load(int module, uint32_t address, const object_word& word) {
        cell& c = cells_[address / 2];
        // A module may load an address again, and its later word replaces the earlier one; only
        // two different modules conflict.
        if (c.owner >= 0 && c.owner != module) {
            return refuse(who(c.owner) + " and " + who(module) + " both load address " +
                          hex(address));
        }
        c = {module, word.value, word.relocatable, false};
        return true;
    }

    // Every name defined twice and every used reference that no module defines, each with the
    // modules that define or use it; the link goes on only when there is none.
    bool names_resolve() {
        std::map<std::string, std::vector<int>> definers, users;
        for (size_t m = 0; m < inputs_.size(); ++m) {
            for (const object_symbol& symbol : inputs_[m].module.definitions) {
                definers[symbol.name].push_back(m);
                const uint16_t address = final_value(m, symbol.value, symbol.relocatable);
                // Keeps the first definition of a name. A second one is reported below and stops
                // the link before any address is used.
                definitions_.try_emplace(symbol.name, definition{address, int(m)});
                result_.definitions.push_back({symbol.name, address, inputs_[m].module.name});
            }
            for (const object_symbol& reference : inputs_[m].module.references) {
                std::vector<int>& modules = users[reference.name];
                // Modules are visited in order, so looking at the last entry is enough to list
                // each one once, however many references it has to the name.
                if (has_chain(reference) && (modules.empty() || modules.back() != int(m)))
                    modules.push_back(m);
            }
        }
        for (const auto& [name, modules] : definers) {
            if (modules.size() < 2) continue;
            // The result of refuse is ignored here so that every bad name is reported in one go.
            // The lookup in users may add an empty list, which the next loop skips.
            refuse(name + " is defined in " + modules_text(modules, " and in ") +
                   used_in(users[name]));
        }
        for (const auto& [name, modules] : users) {
            if (!modules.empty() && !definers.count(name))
                refuse("no module defines " + name + ", referenced in " + modules_text(modules));
        }
        // Earlier steps return at their first error, so an entry in the list can only come from
        // the loops above.
        return result_.errors.empty();
    }

    std::string modules_text(const std::vector<int>& modules,
                             const char* last_separator = " and ") const {
        std::vector<std::string> names;
        for (int m : modules) names.push_back(who(m));
        return listed(names, last_separator);
    }

    std::string used_in(const std::vector<int>& modules) const {
        return modules.empty() ? "" : ", referenced in " + modules_text(modules);
    }

    uint16_t final_value(int module, uint16_t value, bool relocatable) const {
        // The sum wraps at 16 bits: with base >A000, value >0010 gives >A010 and >FFFE gives
        // >9FFE.
        return static_cast<uint16_t>(relocatable ? value + result_.modules[module].base : value);
    }

    bool resolve_chains() {
        for (size_t m = 0; m < inputs_.size(); ++m) {
            for (const object_symbol& reference : inputs_[m].module.references) {
                if (!has_chain(reference)) continue;
                // The lookup cannot fail, because names_resolve has refused every reference with a
                // chain and no definition.
                const definition& found = definitions_.at(reference.name);
                if (!follow_chain(m, reference, found.address)) return false;
            }
        }
        return true;
    }

    // Walks from the chain head through the loaded words to the absolute 0 that ends it, each
    // link read with its own relocation mark before the word is overwritten.
    bool follow_chain(int module, const object_symbol& reference, uint16_t address) {
        const std::string chain = "the chain of " + reference.name + " in " + who(module);
        // With base >A000, a relocatable head >0010 starts at >A010. If that word holds a
        // relocatable >0004, the walk goes on to >A004, and an absolute 0 there ends it. Both
        // words then hold the address of the definition.
        uint32_t at = final_value(module, reference.value, reference.relocatable);
        std::vector<uint16_t> visited;
        while (true) {
            // An odd address is no word, so it counts as leaving the loaded words.
            cell* c = (at & 1) ? nullptr : &cells_[at / 2];
            if (!c || c->owner < 0) return refuse(chain + " leaves the loaded words at " + hex(at));
            // Each step fills one cell and a filled cell stops the walk, so even a bad chain ends.
            // The visited list only tells which message fits.
            if (c->filled) {
                const bool loop = std::find(visited.begin(), visited.end(), at) != visited.end();
                return refuse(chain + (loop ? " loops at " : " runs into another chain at ") +
                              hex(at));
            }
            visited.push_back(static_cast<uint16_t>(at));
            const uint16_t link = c->value;
            const bool relocatable = c->relocatable;
            const int owner = c->owner;
            *c = {owner, address, false, true};
            // A relocatable 0 is a real link to the first word of the module, so the mark has to
            // be tested as well.
            if (link == 0 && !relocatable) return true;
            // The link is relocated by the module that loaded the word, which need not be the one
            // whose chain this is.
            at = final_value(owner, link, relocatable);
        }
    }

    void relocate_and_store() {
        for (uint32_t i = 0; i < 0x8000; ++i) {
            const cell& c = cells_[i];
            if (c.owner < 0) continue;
            // Filled words have lost their relocation mark, so the base is not added to a final
            // address a second time.
            const uint16_t value = c.relocatable ? final_value(c.owner, c.value, true) : c.value;
            // The high byte goes to the even address: >1234 in cell 5 puts >12 at address 10 and
            // >34 at 11.
            result_.image.bytes[2 * i] = value >> 8;
            result_.image.bytes[2 * i + 1] = value & 0xFF;
            result_.image.loaded[2 * i] = result_.image.loaded[2 * i + 1] = true;
        }
        for (size_t m = 0; m < inputs_.size(); ++m) {
            const object_module& module = inputs_[m].module;
            if (!module.entry) continue;
            // A module without a relocatable part has nothing to be relative to, so its entry is
            // taken as it stands even without the option.
            const bool relocatable = !options_.entry_absolute && module.length != 0;
            result_.modules[m].entry = final_value(m, *module.entry, relocatable);
        }
        std::sort(result_.definitions.begin(), result_.definitions.end(),
                  [](const placed_symbol& a, const placed_symbol& b) { return a.name < b.name; });
    }

    const std::vector<link_input>& inputs_;
    const link_options& options_;
    std::unique_ptr<cell[]> cells_;
    std::map<std::string, definition> definitions_;
    link_result result_;
};

}  // namespace

bool memory_image::empty() const {
    return std::find(loaded.begin(), loaded.end(), true) == loaded.end();
}

// Meaningful only when a byte is loaded: with none the search ends at >10000, which the cast turns
// into 0.
uint16_t memory_image::first() const {
    return static_cast<uint16_t>(std::find(loaded.begin(), loaded.end(), true) - loaded.begin());
}

// Searches from the top, so a loaded >FFFF is found at distance 0.
uint16_t memory_image::last() const {
    return static_cast<uint16_t>(
        0xFFFF - (std::find(loaded.rbegin(), loaded.rend(), true) - loaded.rbegin()));
}

link_result link_modules(const std::vector<link_input>& inputs, const link_options& options) {
    return linker(inputs, options).run();
}

}  // namespace kestrel::objtool
