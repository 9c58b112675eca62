/*
 * Runs small CSV texts through the reader and writer and checks the typed rows, the log lines and
 * the exceptions that come out. A CsvColumns specialisation ties header names to a row type's
 * members; ReadAll uses that mapping to turn text into rows, and ToCsv writes rows back as text.
 * LogCapture collects what is logged while it is in scope, so it has to be created before the read
 * whose messages a test wants.
 */
#include "infra/Csv.h"
#include "infra/LocalizationData.h"
#include "infra/SpreadSheetTable.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tessara {

namespace {

// The -1 defaults tell a cell that was never converted from an empty one, which is read as 0.
struct Numbers {
    int A = -1, B = -1, C = -1;
};
struct Mixed {
    std::string Name;
    bool Flag = false;
    float Ratio = -1;
    int Count = -1;
    engine::DateTime When;
};

} // namespace

// The specialisations must stand before the first use of ReadAll with their row type, or the
// template would already be instantiated without them.
template <>
struct CsvColumns<Numbers> {
    static constexpr const char* Name = "Numbers";
    static std::vector<CsvColumn<Numbers>> Get() {
        return {CsvInt("A", &Numbers::A), CsvInt("B", &Numbers::B), CsvInt("C", &Numbers::C)};
    }
};
template <>
struct CsvColumns<Mixed> {
    static constexpr const char* Name = "Mixed";
    static std::vector<CsvColumn<Mixed>> Get() {
        return {CsvText("Name", &Mixed::Name), CsvFlag("Flag", &Mixed::Flag),
                CsvFloat("Ratio", &Mixed::Ratio), CsvInt("Count", &Mixed::Count),
                CsvDate("When", &Mixed::When)};
    }
};

namespace {

template <class Row>
std::vector<Row> ReadAll(const std::string& text) {
    return SpreadSheetTable<Row>(CsvSource::FromText(text)).Table().Data;
}

struct LogCapture {
    // The listener holds this object's address, so a capture must stay where it was built; the
    // destructor removes the listener before the address goes stale.
    LogCapture() {
        id = engine::Log::AddListener([this](const engine::LogEntry& e) { lines.push_back(e.message); });
    }
    ~LogCapture() { engine::Log::RemoveListener(id); }
    int id;
    std::vector<std::string> lines;
};

TEST(Csv, ReadsFieldsByTheQuotingRules) {
    struct Case {
        const char* line;
        std::string text, english;
    };
    const Case cases[] = {
        // Doubled qualifiers inside a quoted field are one qualifier each.
        {R"(k,id,"say ""hi"" now",Hello)", R"(say "hi" now)", "Hello"},
        // A separator inside quotes stays in the field.
        {R"(k,id,"a, b",c)", "a, b", "c"},
        // Leading blanks are skipped, trailing ones kept.
        {"k,id,  padded  ,x", "padded  ", "x"},
        // A quote that never closes ends the field with what was read.
        {R"(k,id,"open)", "open", ""},
        // A row shorter than the header leaves the rest empty.
        {"k,id", "", ""},
    };
    for (const Case& c : cases) {
        auto rows = ReadAll<LocalizationData>(std::string("Key,ID,Text,English\r\n") + c.line + "\r\n");
        ASSERT_EQ(rows.size(), 1u) << c.line;
        EXPECT_EQ(rows[0].Text, c.text) << c.line;
        EXPECT_EQ(rows[0].English, c.english) << c.line;
        // German is not in the header, so the member keeps its empty default.
        EXPECT_EQ(rows[0].German, "") << c.line;
    }
}

TEST(Csv, MatchesHeaderNamesWithoutSpacesOrCaseAndSkipsUnknownColumns) {
    LogCapture log;
    auto rows = ReadAll<LocalizationData>("k e y,Unknown,eng lish\nkey1,zzz,Word\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Key, "key1");
    EXPECT_EQ(rows[0].English, "Word");
    ASSERT_EQ(log.lines.size(), 1u);
    // The message shows the name in lower case, though the header has "Unknown": names are
    // normalised before they are matched.
    EXPECT_EQ(log.lines[0], "csv: ignoring column: 'unknown'");
}

TEST(Csv, ConvertsCellsByKindAndKeepsPartOfABadRow) {
    auto numbers = ReadAll<Numbers>("A,B,C\n1,,3\n");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].A, 1);
    // The empty cell did overwrite the default of -1.
    EXPECT_EQ(numbers[0].B, 0);
    EXPECT_EQ(numbers[0].C, 3);

    LogCapture log;
    auto mixed = ReadAll<Mixed>("Name,Flag,Ratio,Count,When\n"
                                "a,TRUE,0.5,7,2026-01-02 03:04:05\n"
                                "b,,,,\n"
                                "c,yes,2,9,\n");
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_TRUE(mixed[0].Flag);
    EXPECT_FLOAT_EQ(mixed[0].Ratio, 0.5f);
    EXPECT_EQ(mixed[0].Count, 7);
    EXPECT_EQ(mixed[0].When.ToString(), "2026-01-02 03:04:05");
    EXPECT_FALSE(mixed[1].Flag);
    EXPECT_EQ(mixed[1].Ratio, 0);
    EXPECT_EQ(mixed[1].When.ToString(), csv::DateTimeZero().ToString());
    // "yes" is no flag: the row is kept with the cells before it, the error names the line.
    EXPECT_EQ(mixed[2].Name, "c");
    // Columns convert from left to right, so the failure at Flag stops the row before Ratio and
    // Count, and the 9 is never stored.
    EXPECT_EQ(mixed[2].Count, -1);
    // One line for the whole text also shows that the blank cells of row "b" are not errors.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Error parsing csv: "), std::string::npos);
    EXPECT_NE(log.lines[0].find("Data:c,yes,2,9,"), std::string::npos);
}

TEST(Csv, HeaderFromTheDefinitionAndReaderRules) {
    CsvDefinition definition;
    // With the header supplied here, the first line of the text is data: "4;5" becomes a row
    // instead of being taken as column names.
    definition.Header = "A;B";
    definition.FieldSeparator = u';';
    CsvFileReader<Numbers> reader(CsvSource::FromText("4;5\n"), definition);
    ASSERT_TRUE(reader.MoveNext());
    EXPECT_EQ(reader.Current().A, 4);
    EXPECT_EQ(reader.Current().B, 5);
    EXPECT_FALSE(reader.MoveNext());
    // The end is checked after MoveNext has returned false, and the reader cannot be rewound from
    // there, as the next check shows.
    EXPECT_TRUE(reader.Eof());
    EXPECT_THROW(reader.Reset(), std::logic_error);
}

TEST(Csv, WriterQuotesOnlyWhatNeedsItAndReadsBack) {
    std::vector<LocalizationData> rows(2);
    rows[0].ID = "a";
    rows[0].English = "plain";
    rows[1].ID = "b";
    rows[1].English = "say \"hi\", then\nleave";
    std::ostringstream out;
    ToCsv(rows, out);
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "Key,ID,Text,English,German,Italian,French,Vietnamese,Chinese,Russian,Malaysian,Thai");
    // Key and Text are empty, so nothing stands before the first comma or between the two after
    // "a", and the plain word gets no quotes.
    EXPECT_NE(text.find(",a,,plain,"), std::string::npos);
    // The field is quoted as a whole, its inner quotes are doubled and the line break is kept raw
    // inside it.
    EXPECT_NE(text.find("\"say \"\"hi\"\", then\nleave\""), std::string::npos);

    CsvWriter<LocalizationData> writer(out);
    EXPECT_THROW(writer.ToCsv(nullptr), std::invalid_argument);
    // A row without line breaks reads back as written.
    rows[1].English = "say \"hi\", then";
    std::ostringstream again;
    ToCsv(rows, again);
    auto back = ReadAll<LocalizationData>(again.str());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].English, "say \"hi\", then");
}

TEST(Csv, FixesFileNames) {
    EXPECT_TRUE(csv::FixCsvFileName("out").ends_with("/out.csv"));
    EXPECT_TRUE(csv::FixCsvFileName("out.csv").ends_with("/out.csv"));
    // Only the lower-case extension is recognised, so "out.CSV" gets a second one. The leading
    // slash in the expected endings means that a bare name comes back with a directory in front.
    EXPECT_TRUE(csv::FixCsvFileName("out.CSV").ends_with("/out.CSV.csv"));
}

} // namespace
} // namespace tessara
