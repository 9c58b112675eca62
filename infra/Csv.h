#pragma once
// Reading and writing comma-separated tables of typed rows.
//
// A row type lists its columns once, by name, kind and member:
//     struct Row { std::string Key; int Count = 0; };
//     template <> struct CsvColumns<Row> {
//         static std::vector<CsvColumn<Row>> Get() { return {CsvText("Key", &Row::Key), CsvInt("Count",
//         &Row::Count)}; }
//     };
// The reader matches header names to columns with spaces removed and letter case ignored; unknown
// header columns are skipped with a warning. A line is one line of the input: a quoted field cannot
// span lines. Cells of a bad row are logged and the row is kept with what could be read.

#include "engine/platform/DateTime.h"

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessara {

// The options of one read or write.
struct CsvDefinition {
    // When set, the column names come from this text instead of the first line.
    std::optional<std::string> Header;
    char16_t FieldSeparator = u',';
    char16_t TextQualifier = u'"';
    // For writing: the columns to write; none writes every column of the row type.
    std::optional<std::vector<std::string>> Columns;
    std::string EndOfLine = "\r\n";
};

// One column of a row type: how a cell text is stored into a row and read back out of it.
template <class Row>
struct CsvColumn {
    std::string name;
    // Stores a cell; nullopt is a cell missing from a short line. Throws on unreadable text.
    std::function<void(Row&, const std::optional<std::string>&)> set;
    // The cell text of a row for writing; nullopt writes an empty cell.
    std::function<std::optional<std::string>(const Row&)> get;
};

// Specialise for each row type (see the header comment).
template <class Row>
struct CsvColumns;

namespace csv {
// Cell conversions; each throws std::invalid_argument with a message naming the text.
bool ParseFlag(const std::string& text);
float ParseFloat(const std::string& text);
int ParseInt(const std::string& text);
engine::DateTime ParseDateTime(const std::string& text);
std::string FormatFloat(float value);
// The date-time empty date cells get.
engine::DateTime DateTimeZero();
// "My Column" -> "mycolumn": how header names and member names are compared.
std::string NormaliseName(const std::string& name);
// Quotes the cell when it holds a line break, the qualifier or the separator.
std::string EscapeCell(const std::string& text, char separator, char qualifier);
// An absolute path with its folder created and ".csv" added unless the extension already is ".csv".
std::string FixCsvFileName(const std::string& fileName);
void LogIgnoredColumn(const std::string& name);
void LogRowError(const std::string& what, const std::string& line);
} // namespace csv

template <class Row, class T>
CsvColumn<Row> CsvText(std::string name, T Row::*member) {
    return {std::move(name),
            [member](Row& r, const std::optional<std::string>& v) { r.*member = v ? *v : ""; },
            [member](const Row& r) { return std::optional<std::string>(r.*member); }};
}
template <class Row>
CsvColumn<Row> CsvInt(std::string name, int Row::*member) {
    return {std::move(name),
            [member](Row& r, const std::optional<std::string>& v) {
                r.*member = v && !v->empty() ? csv::ParseInt(*v) : 0;
            },
            [member](const Row& r) { return std::optional<std::string>(std::to_string(r.*member)); }};
}
template <class Row>
CsvColumn<Row> CsvFloat(std::string name, float Row::*member) {
    return {std::move(name),
            [member](Row& r, const std::optional<std::string>& v) {
                r.*member = v && !v->empty() ? csv::ParseFloat(*v) : 0.0f;
            },
            [member](const Row& r) { return std::optional<std::string>(csv::FormatFloat(r.*member)); }};
}
template <class Row>
CsvColumn<Row> CsvFlag(std::string name, bool Row::*member) {
    return {std::move(name),
            [member](Row& r, const std::optional<std::string>& v) {
                r.*member = v && !v->empty() ? csv::ParseFlag(*v) : false;
            },
            [member](const Row& r) { return std::optional<std::string>(r.*member ? "True" : "False"); }};
}
template <class Row>
CsvColumn<Row> CsvDate(std::string name, engine::DateTime Row::*member) {
    return {std::move(name),
            [member](Row& r, const std::optional<std::string>& v) {
                r.*member = v && !v->empty() ? csv::ParseDateTime(*v) : csv::DateTimeZero();
            },
            [member](const Row& r) { return std::optional<std::string>((r.*member).ToString()); }};
}

// The process-wide defaults: separator ",", qualifier '"', end of line "\r\n".
struct CsvFile {
    static const CsvDefinition& DefaultCsvDefinition() {
        static const CsvDefinition definition;
        return definition;
    }
};

// The lines of a text. Line breaks are "\n", "\r\n" or "\r".
class CsvSource {
public:
    explicit CsvSource(std::istream& stream) : stream_(&stream) {}
    // Owns a copy of the text.
    static CsvSource FromText(std::string text);
    // nullopt at the end of the input.
    std::optional<std::string> ReadLine();

private:
    CsvSource() = default;
    std::shared_ptr<std::istream> owned_;
    std::istream* stream_ = nullptr;
};

// A single forward pass over the rows of a source.
template <class Row>
class CsvFileReader {
public:
    explicit CsvFileReader(CsvSource source,
                           const CsvDefinition& definition = CsvFile::DefaultCsvDefinition())
        : source_(std::move(source)), separator_(static_cast<char>(definition.FieldSeparator)),
          qualifier_(static_cast<char>(definition.TextQualifier)) {
        ReadHeader(definition.Header);
    }

    // Reads the next row; false at the end of the input.
    bool MoveNext() {
        line_ = source_.ReadLine();
        if (!line_) {
            record_.reset();
            return false;
        }
        record_.emplace();
        try {
            if (!settersMade_) MakeSetters();
            StartLine();
            std::vector<std::optional<std::string>> cells(setters_.size());
            for (std::size_t i = 0; i < setters_.size(); ++i) {
                cells[i] = ParseField();
                if (curChar_ != separator_) break;
                NextChar();
            }
            for (std::size_t i = 0; i < setters_.size(); ++i)
                if (setters_[i]) setters_[i](*record_, cells[i]);
        } catch (const std::exception& e) {
            csv::LogRowError(e.what(), *line_);
        }
        return true;
    }
    const Row& Current() const { return *record_; }
    bool Eof() const { return !line_; }
    const std::vector<std::string>& columns() const { return columns_; }
    [[noreturn]] void Reset() { throw std::logic_error("Cannot reset CsvFileReader enumeration."); }

private:
    void NextChar() {
        if (pos_ < len_) ++pos_;
        curChar_ = pos_ < len_ ? (*line_)[static_cast<std::size_t>(pos_)] : '\0';
    }
    void StartLine() {
        pos_ = -1;
        len_ = static_cast<int>(line_->size());
        NextChar();
    }
    std::optional<std::string> ParseField() {
        buffer_.clear();
        if (!line_ || pos_ >= len_) return std::nullopt;
        while (curChar_ == '\t' || curChar_ == ' ')
            NextChar();
        if (curChar_ == qualifier_ && pos_ < len_) {
            for (;;) {
                NextChar();
                if (pos_ >= len_) break;
                if (curChar_ == qualifier_) {
                    NextChar();
                    if (curChar_ == qualifier_ && pos_ < len_) {
                        buffer_ += qualifier_;
                        continue;
                    }
                    break;
                }
                buffer_ += curChar_;
            }
        } else {
            while (pos_ < len_ && curChar_ != separator_ && curChar_ != '\r' && curChar_ != '\n') {
                buffer_ += curChar_;
                NextChar();
            }
        }
        return buffer_;
    }
    void ReadHeader(const std::optional<std::string>& header) {
        line_ = header ? header : source_.ReadLine();
        if (!line_) return;
        StartLine();
        for (;;) {
            std::optional<std::string> field = ParseField();
            if (!field) break;
            columns_.push_back(*field);
            if (curChar_ != separator_) break;
            NextChar();
        }
    }
    void MakeSetters() {
        const std::vector<CsvColumn<Row>> known = CsvColumns<Row>::Get();
        for (const std::string& name : columns_) {
            const std::string wanted = csv::NormaliseName(name);
            const CsvColumn<Row>* match = nullptr;
            for (const CsvColumn<Row>& column : known)
                if (csv::NormaliseName(column.name) == wanted) match = &column;
            if (!match) csv::LogIgnoredColumn(wanted);
            setters_.push_back(match ? match->set : nullptr);
        }
        settersMade_ = true;
    }

    CsvSource source_;
    char separator_, qualifier_;
    std::vector<std::string> columns_;
    std::optional<std::string> line_;
    int pos_ = 0, len_ = 0;
    char curChar_ = '\0';
    std::optional<Row> record_;
    std::string buffer_;
    std::vector<std::function<void(Row&, const std::optional<std::string>&)>> setters_;
    bool settersMade_ = false;
};

// Writes a header line when made, then one line per Append.
template <class Row>
class CsvWriter {
public:
    explicit CsvWriter(std::ostream& out, const CsvDefinition& definition = CsvFile::DefaultCsvDefinition())
        : out_(&out), separator_(static_cast<char>(definition.FieldSeparator)),
          qualifier_(static_cast<char>(definition.TextQualifier)), endOfLine_(definition.EndOfLine) {
        const std::vector<CsvColumn<Row>> known = CsvColumns<Row>::Get();
        if (definition.Columns) {
            for (const std::string& name : *definition.Columns) {
                names_.push_back(name);
                getters_.push_back(nullptr);
                for (const CsvColumn<Row>& column : known)
                    if (csv::NormaliseName(column.name) == csv::NormaliseName(name))
                        getters_.back() = column.get;
            }
        } else {
            for (const CsvColumn<Row>& column : known) {
                names_.push_back(column.name);
                getters_.push_back(column.get);
            }
        }
        std::string header;
        for (std::size_t i = 0; i < names_.size(); ++i)
            header +=
                (i ? std::string(1, separator_) : "") + csv::EscapeCell(names_[i], separator_, qualifier_);
        *out_ << header << endOfLine_;
    }

    // The row's line without the end of line; a null row fails.
    std::string ToCsv(const Row* record) const {
        if (!record) throw std::invalid_argument("Cannot be null (record)");
        std::string line;
        for (std::size_t i = 0; i < getters_.size(); ++i) {
            if (i) line += separator_;
            std::optional<std::string> cell = getters_[i] ? getters_[i](*record) : std::nullopt;
            line += csv::EscapeCell(cell.value_or(""), separator_, qualifier_);
        }
        return line;
    }
    void Append(const Row& record) { *out_ << ToCsv(&record) << endOfLine_; }

private:
    std::ostream* out_;
    char separator_, qualifier_;
    std::string endOfLine_;
    std::vector<std::string> names_;
    std::vector<std::function<std::optional<std::string>(const Row&)>> getters_;
};

// Writes a header and every row of `rows`.
template <class Row>
void ToCsv(const std::vector<Row>& rows, std::ostream& out,
           const CsvDefinition& definition = CsvFile::DefaultCsvDefinition()) {
    CsvWriter<Row> writer(out, definition);
    for (const Row& row : rows)
        writer.Append(row);
}

} // namespace tessara
