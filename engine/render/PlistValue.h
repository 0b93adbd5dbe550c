#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// One value of an XML property list (sprite sheets, particle files): a dictionary, an array, a string, a
// number (<real> and <integer> alike) or a boolean. parse() gives the root dictionary's value tree.
class PlistValue {
public:
    enum class Kind { Invalid, Dict, Array, String, Number, Bool };

    // The root <dict> of a property list; Kind::Invalid with `error` set when the text is not one.
    [[nodiscard]] static PlistValue parse(const std::string& xml, std::string& error);

    [[nodiscard]] Kind getKind() const { return m_kind; }
    [[nodiscard]] bool isDict() const { return m_kind == Kind::Dict; }
    [[nodiscard]] const std::string& getString() const { return m_text; }
    // A number or boolean as a float; 0 for other kinds (an empty <integer/> reads as 0).
    [[nodiscard]] double getNumber() const { return m_number; }
    [[nodiscard]] bool getBool() const { return m_number != 0.0; }
    // Entries of a dictionary in file order, or the items of an array (with empty keys).
    [[nodiscard]] const std::vector<std::pair<std::string, PlistValue>>& getEntries() const { return m_entries; }

    // Dictionary look-up; null when absent or when this is not a dictionary.
    [[nodiscard]] const PlistValue* find(const std::string& key) const;
    [[nodiscard]] double numberOr(const std::string& key, double fallback) const;
    [[nodiscard]] std::string stringOr(const std::string& key, const std::string& fallback) const;
    [[nodiscard]] bool boolOr(const std::string& key, bool fallback) const;

private:
    Kind m_kind = Kind::Invalid;
    std::string m_text;
    double m_number = 0.0;
    std::vector<std::pair<std::string, PlistValue>> m_entries;

    friend class PlistReader;
};

} // namespace engine
