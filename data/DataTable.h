#pragma once
// A data table: rows by key, each row a set of column values, in file order (readers that walk a
// table see the rows in the order the designer wrote them).
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class DataRow {
public:
    bool Has(const std::string& column) const { return values_.count(column) != 0; }
    /// The cell, or "" when the row has no such column.
    const std::string& Get(const std::string& column) const;
    /// The cell read as an integer / float; `fallback` when missing or not a number.
    int GetInt(const std::string& column, int fallback = 0) const;
    float GetFloat(const std::string& column, float fallback = 0) const;
    const std::map<std::string, std::string>& values() const { return values_; }
    void Set(const std::string& column, std::string value) { values_[column] = std::move(value); }

private:
    std::map<std::string, std::string> values_;
};

class DataTable {
public:
    std::string name;
    std::vector<std::string> columns;  ///< column names in file order (key column excluded)

    bool Has(const std::string& key) const { return index_.count(key) != 0; }
    const DataRow* Find(const std::string& key) const;
    /// The cell, or "" when the row or column is absent.
    const std::string& Get(const std::string& key, const std::string& column) const;
    int GetInt(const std::string& key, const std::string& column, int fallback = 0) const;
    float GetFloat(const std::string& key, const std::string& column, float fallback = 0) const;
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const std::vector<std::pair<std::string, DataRow>>& rows() const { return rows_; }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

    /// Adds a row; false when the key is already used.
    bool Add(const std::string& key, DataRow row);

private:
    std::vector<std::pair<std::string, DataRow>> rows_;
    std::unordered_map<std::string, size_t> index_;
};

/// Splits text at every `sep`; n separators give n + 1 fields (empty fields kept).
std::vector<std::string> SplitText(const std::string& text, char sep);

/// Reads a number the way the tables write them: optional sign, digits; surrounding blanks allowed.
std::optional<int> ParseInt(const std::string& text);
std::optional<float> ParseFloat(const std::string& text);
