#pragma once

#include "Entity/SaveMapping.h"
#include "Sup/Singleton.h"

#include "engine/core/RefCounted.h"

#include <string>

namespace engine {
class SettingsStore;
}

// Typed access to stored settings by SAVE_ID or by key. Every set is flushed at once; an absent key reads as
// the given default. A SAVE_ID without a key reads the default and writes nothing.
class SaveManage : public sup::Singleton<SaveManage, engine::RefCounted> {
public:
    explicit SaveManage(engine::SettingsStore& store);
    SaveManage();

    [[nodiscard]] int getIntSave(SAVE_ID id, int defaultValue);
    [[nodiscard]] int getIntSave(const std::string& key, int defaultValue);
    void setIntSave(SAVE_ID id, int value);
    void setIntSave(const std::string& key, int value);
    [[nodiscard]] float getFloatSave(SAVE_ID id, float defaultValue);
    [[nodiscard]] float getFloatSave(const std::string& key, float defaultValue);
    void setFloatSave(SAVE_ID id, float value);
    void setFloatSave(const std::string& key, float value);
    [[nodiscard]] bool getBoolSave(SAVE_ID id, bool defaultValue);
    [[nodiscard]] bool getBoolSave(const std::string& key, bool defaultValue);
    void setBoolSave(SAVE_ID id, bool value);
    void setBoolSave(const std::string& key, bool value);

private:
    engine::SettingsStore& m_store;
};
