#pragma once
// Tables with one row per value of an enum, looked up by the value as an
// index: the rows must stand in the enum's order.
#include <cstddef>

namespace plenquor {

// Whether row i of `rows` holds the enum value i in its member `key`.
template <typename Rows, typename Key>
constexpr bool RowsInEnumOrder(const Rows& rows, Key key) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<std::size_t>(rows[i].*key) != i) return false;
    }
    return true;
}

} // namespace plenquor
