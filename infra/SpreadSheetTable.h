#pragma once
// A whole CSV text loaded into a read-only table.

#include "infra/Csv.h"
#include "infra/RoTable.h"

#include <utility>
#include <vector>

namespace tessara {

template <class Row>
class SpreadSheetTable {
public:
    // Reads every row of the source with the default definition.
    explicit SpreadSheetTable(CsvSource source) {
        CsvFileReader<Row> reader(std::move(source));
        while (reader.MoveNext())
            _table.Data.push_back(reader.Current());
    }
    explicit SpreadSheetTable(std::vector<Row> rows) { _table.Data = std::move(rows); }

    const RoTable<Row>& Table() const { return _table; }

private:
    RoTable<Row> _table;
};

} // namespace tessara
