#pragma once
// One row of the localization table: a text id and its text in each language. "Text" is the fallback
// shown for languages without a column of their own.

#include "infra/Csv.h"

#include <string>
#include <vector>

namespace tessara {

struct LocalizationData {
    std::string Key, ID, Text, English, German, Italian, French, Vietnamese, Chinese, Russian, Malaysian,
        Thai;
};

template <>
struct CsvColumns<LocalizationData> {
    static constexpr const char* Name = "LocalizationData";
    static std::vector<CsvColumn<LocalizationData>> Get() {
        using L = LocalizationData;
        return {CsvText("Key", &L::Key),
                CsvText("ID", &L::ID),
                CsvText("Text", &L::Text),
                CsvText("English", &L::English),
                CsvText("German", &L::German),
                CsvText("Italian", &L::Italian),
                CsvText("French", &L::French),
                CsvText("Vietnamese", &L::Vietnamese),
                CsvText("Chinese", &L::Chinese),
                CsvText("Russian", &L::Russian),
                CsvText("Malaysian", &L::Malaysian),
                CsvText("Thai", &L::Thai)};
    }
};

} // namespace tessara
