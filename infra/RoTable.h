#pragma once
// A read-only table of rows, in input order.

#include <cstddef>
#include <string>
#include <vector>

namespace tessara {

template <class Row>
class RoTable {
public:
    std::vector<Row> Data;

    // The row type's name, as its columns describe it.
    std::string GetDataName() const { return CsvColumns<Row>::Name; }
    const Row& Get(std::size_t row) const { return Data.at(row); }
    std::size_t GetLineCount() const { return Data.size(); }
    const std::vector<Row>& Rows() const { return Data; }
};

} // namespace tessara
