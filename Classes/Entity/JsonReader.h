#pragma once

#include "Sup/Singleton.h"

#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <string>

// Reads a JSON file through the engine's search paths once and keeps the parsed document until it is purged
// or the reader is destroyed. Main thread only.
class JsonReader : public sup::Singleton<JsonReader> {
public:
    JsonReader() = default;
    ~JsonReader() override;
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // The root of the cached document, read and parsed on the first call. A file that is missing or does not
    // parse gives a null value (logged) and is not cached, so the next call tries again.
    [[nodiscard]] const rapidjson::Value& open(const std::string& path);
    // Frees the cached document; false when it was not cached.
    bool purge(const std::string& path);
    void purgeAll();

private:
    std::map<std::string, std::unique_ptr<rapidjson::Document>> m_documents;
};
