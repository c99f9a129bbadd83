/*
 * Puts the symbol list in name order by relinking its records; the records themselves stay where
 * they are. Pointers to them are gathered in a vector, sorted, and chained again through `next`,
 * and the table then gets the new head.
 */
#include "kestrel/output/symbol_sort.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "kestrel/core/assembler_run.h"
#include "kestrel/core/fatal_error.h"

namespace kestrel {

namespace {

bool name_before(const symbol_record* a, const symbol_record* b) {
    // strcmp compares as unsigned char, and a prefix sorts before the longer name.
    return std::strcmp(a->name, b->name) < 0;
}

}  // namespace

void sort_symbols(assembler_run& run) {
    const int count = run.symbols.symbol_count();
    std::vector<symbol_record*> order;
    try {
        // Reserving everything here means a lack of memory shows while the list is still
        // untouched.
        order.reserve(static_cast<size_t>(count) + 1);
    } catch (const std::bad_alloc&) {
        run.console.write("Warning: Not enough memory to sort symbols");
        return;
    }
    for (symbol_record* s = run.symbols.list_head(); s != nullptr; s = s->next) {
        // Checked before the append, so a list that loops back on itself ends here too.
        if (static_cast<int>(order.size()) >= count)
            fatal_exit("Internal error, sort table overflow");
        order.push_back(s);
    }
    if (static_cast<int>(order.size()) < count) fatal_exit("Internal error, sort table underflow");
    std::sort(order.begin(), order.end(), name_before);
    // Linking backwards gives the last name a null `next`; an empty list gives a null head.
    symbol_record* head = nullptr;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        (*it)->next = head;
        head = *it;
    }
    run.symbols.set_list_head(head);
}

}  // namespace kestrel
