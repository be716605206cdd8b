#pragma once
#include <string>

// The eleven languages; the number is what the language menus show, the column name is what every
// lookup reads.
enum class LanguageType : int {
    Simplified_Chinese = 0,
    English = 1,
    Simplified_French = 2,
    Simplified_German = 3,
    Simplified_Japanese = 4,
    Simplified_Korean = 5,
    Simplified_Spanish = 6,
    Simplified_Portuguese = 7,
    Simplified_Russian = 8,
    Simplified_Thai = 9,
    Traditional_Chinese = 10,
};

constexpr int kLanguageCount = 11;
/// The column name of a language in the language tables ("Thai" for Simplified_Thai).
const std::string& LanguageColumn(LanguageType t);
/// The language whose column name is `column`; false when none is.
bool LanguageFromColumn(const std::string& column, LanguageType& out);
