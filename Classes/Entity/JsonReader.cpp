/*
 * Parses JSON files on demand and caches each document under the exact path string given. Failures
 * return a shared null value, so callers test the type of the root instead of a pointer.
 */
#include "Entity/JsonReader.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#include <rapidjson/error/en.h>

namespace {

// One static value, so the reference returned after a failure stays valid.
const rapidjson::Value& nullValue() {
    static const rapidjson::Value value;
    return value;
}

} // namespace

JsonReader::~JsonReader() {
    purgeAll();
}

const rapidjson::Value& JsonReader::open(const std::string& path) {
    auto cached = m_documents.find(path);
    if (cached != m_documents.end()) {
        return *cached->second;
    }
    engine::FileSystem& files = engine::FileSystem::instance();
    if (!files.exists(path)) {
        engine::log("JSON: not found (%s): no such file in the search paths", path.c_str());
        return nullValue();
    }
    auto document = std::make_unique<rapidjson::Document>();
    std::string text = files.readText(path);
    // Parse copies the strings into the document, so the local text may be destroyed afterwards.
    // An empty file counts as a parse error.
    document->Parse(text.c_str(), text.size());
    if (document->HasParseError()) {
        engine::log("JSON: cannot parse (%s): %s (offset %zu)", path.c_str(),
                    rapidjson::GetParseError_En(document->GetParseError()), document->GetErrorOffset());
        return nullValue();
    }
    // The document sits behind a pointer in a node-based map, so later insertions do not move it.
    return *m_documents.emplace(path, std::move(document)).first->second;
}

bool JsonReader::purge(const std::string& path) {
    return m_documents.erase(path) > 0;
}

void JsonReader::purgeAll() {
    m_documents.clear();
}
