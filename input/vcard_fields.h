#pragma once
// The fourteen fields of a contact, in the column order of the vCard CSV
// table, which is also the order of the composer's vCard page.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace plenquor {

// The column numbers, named inside TVCardColumn so that they index the
// fields directly without spreading short names over the namespace.
struct TVCardColumn {
    enum : size_t {
        kFirstName,
        kLastName,
        kMobile,
        kPhone,
        kFax,
        kEmail,
        kWebsite,
        kCompany,
        kTitle,
        kStreet,
        kCity,
        kState,
        kCountry,
        kZip,
        kCount,
    };
};

using TVCardFields = std::array<std::u16string, TVCardColumn::kCount>;

// The field separator of the table, for reading and writing alike.
inline constexpr std::u16string_view CsvSeparator = u",";

} // namespace plenquor
