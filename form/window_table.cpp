/*
 * Walks a window table's rows in order, giving the focus-taking rows sorted by tabIndex, and the
 * rows a screen reader names by another row's text.
 */
#include "form/window_table.h"

#include <algorithm>

std::vector<int> TabOrder(const WindowTable &window)
{
    std::vector<int> order;
    for (const ControlRow &row : window.controls)
        if (TakesFocus(row.kind))
            order.push_back(row.role);
    // Stable, so rows with equal tabIndex keep their table order; each role serves as its row's
    // index.
    std::stable_sort(order.begin(), order.end(),
                     [&window](int a, int b) {
                         return window.controls[std::size_t(a)].tabIndex <
                                window.controls[std::size_t(b)].tabIndex;
                     });
    return order;
}

std::vector<int> NamedByTextOf(const WindowTable &window, int row)
{
    std::vector<int> named;
    for (const ControlRow &control : window.controls)
        if (control.accessibleNameFrom == row)
            named.push_back(control.role);
    return named;
}
