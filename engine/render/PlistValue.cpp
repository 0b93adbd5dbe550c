/*
 * Turns property-list XML into a tree of PlistValue nodes and answers typed look-ups on it.
 * parse() lets pugixml build a document, finds the root dictionary and hands it to
 * PlistReader::read(), which calls itself for each nested value. The first failure sets `error`
 * and unwinds the whole recursion, so a caller gets either a complete tree or an Invalid value.
 * The look-ups with a fallback all go through find().
 */
#include "engine/render/PlistValue.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace engine {

// Turns pugixml nodes into values; a class so that it may fill PlistValue's private members.
class PlistReader {
public:
    // Fills `value` from one element. On false `value` may be half filled, so parse() discards it.
    // The root has depth 0, so elements down to depth 32 are accepted and one at 33 fails.
    static bool read(const pugi::xml_node& node, PlistValue& value, std::string& error, int depth) {
        // Our files nest three levels deep; a bound keeps hostile input from exhausting the stack.
        if (depth > 32) {
            error = "nested too deeply";
            return false;
        }
        const char* tag = node.name();
        if (std::strcmp(tag, "dict") == 0) {
            value.m_kind = PlistValue::Kind::Dict;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) {
                    continue;
                }
                if (std::strcmp(child.name(), "key") != 0) {
                    error = std::string("<") + child.name() + "> where a <key> belongs";
                    return false;
                }
                // Keys and values are siblings in XML, so a key's value is the next element after
                // it, past any text between them.
                pugi::xml_node item = child.next_sibling();
                while (item && item.type() != pugi::node_element) {
                    item = item.next_sibling();
                }
                if (!item) {
                    error = std::string("key \"") + child.child_value() + "\" has no value";
                    return false;
                }
                value.m_entries.emplace_back(child.child_value(), PlistValue());
                // The reference to the new entry stays valid during the recursion, because deeper
                // calls append only to that entry's own list, never to this one.
                if (!read(item, value.m_entries.back().second, error, depth + 1)) {
                    return false;
                }
                // Steps onto the value so that the loop's own advance passes it: for key a,
                // integer 1, key b, the next round starts at key b.
                child = item;
            }
            return true;
        }
        if (std::strcmp(tag, "array") == 0) {
            value.m_kind = PlistValue::Kind::Array;
            for (pugi::xml_node item : node.children()) {
                if (item.type() != pugi::node_element) {
                    continue;
                }
                value.m_entries.emplace_back(std::string(), PlistValue());
                if (!read(item, value.m_entries.back().second, error, depth + 1)) {
                    return false;
                }
            }
            return true;
        }
        if (std::strcmp(tag, "string") == 0) {
            value.m_kind = PlistValue::Kind::String;
            value.m_text = node.child_value();
            return true;
        }
        if (std::strcmp(tag, "real") == 0 || std::strcmp(tag, "integer") == 0) {
            value.m_kind = PlistValue::Kind::Number;
            value.m_text = node.child_value();
            char* end = nullptr;
            value.m_number = std::strtod(value.m_text.c_str(), &end);
            // strtod leaves `end` at the start when it can convert nothing: "abc" is an error,
            // while an empty element passes and keeps the 0 it returned.
            if (end == value.m_text.c_str() && !value.m_text.empty()) {
                error = "<" + std::string(tag) + "> holds \"" + value.m_text + "\", not a number";
                return false;
            }
            return true;
        }
        if (std::strcmp(tag, "true") == 0 || std::strcmp(tag, "false") == 0) {
            value.m_kind = PlistValue::Kind::Bool;
            value.m_number = tag[0] == 't' ? 1.0 : 0.0;
            return true;
        }
        // <date> and <data> do not occur in our files; kept as their text.
        value.m_kind = PlistValue::Kind::String;
        value.m_text = node.child_value();
        return true;
    }
};

PlistValue PlistValue::parse(const std::string& xml, std::string& error) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return {};
    }
    // pugixml returns a null node for a child of a null node, so one test covers a missing <plist>
    // and a missing <dict>.
    pugi::xml_node root = document.child("plist").child("dict");
    if (!root) {
        error = "no <plist><dict> root";
        return {};
    }
    PlistValue value;
    if (!PlistReader::read(root, value, error, 0)) {
        return {};
    }
    return value;
}

// Linear search in file order, so the first of two equal keys wins. The pointer refers into this
// value's entries and must not outlive them.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (m_kind != Kind::Dict) {
        return nullptr;
    }
    for (const auto& entry : m_entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

double PlistValue::numberOr(const std::string& key, double fallback) const {
    const PlistValue* value = find(key);
    // A boolean counts as 1 or 0, but a string such as "5" gives the fallback.
    return value && (value->m_kind == Kind::Number || value->m_kind == Kind::Bool) ? value->m_number : fallback;
}

std::string PlistValue::stringOr(const std::string& key, const std::string& fallback) const {
    const PlistValue* value = find(key);
    return value && value->m_kind == Kind::String ? value->m_text : fallback;
}

bool PlistValue::boolOr(const std::string& key, bool fallback) const {
    const PlistValue* value = find(key);
    // Any non-zero number is true, so 0.5 gives true and 0 gives false, whatever the fallback.
    return value && (value->m_kind == Kind::Bool || value->m_kind == Kind::Number) ? value->m_number != 0.0 : fallback;
}

} // namespace engine
