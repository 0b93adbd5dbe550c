/*
 * Reads and writes settings in one store, in three types that follow the same pattern. The
 * overloads taking a SAVE_ID look up its key through SaveMapping and hand over to the overloads
 * taking a string, which alone touch the store.
 */
#include "Entity/SaveManage.h"

#include "engine/core/SettingsStore.h"

// Only a reference is kept, so the store must outlive this object.
SaveManage::SaveManage(engine::SettingsStore& store) : m_store(store) {}

SaveManage::SaveManage() : SaveManage(engine::SettingsStore::instance()) {}

int SaveManage::getIntSave(SAVE_ID id, int defaultValue) {
    std::string key = SaveMapping::getSaveKey(id);
    // Passing a std::string selects the key overload, so this does not recurse: id 2 reads
    // "IS_SOUND_ON", id 7 returns defaultValue.
    return key.empty() ? defaultValue : getIntSave(key, defaultValue);
}

int SaveManage::getIntSave(const std::string& key, int defaultValue) {
    return m_store.getInt(key, defaultValue);
}

void SaveManage::setIntSave(SAVE_ID id, int value) {
    std::string key = SaveMapping::getSaveKey(id);
    // Without this check an unknown id would store its value under the empty key.
    if (!key.empty()) {
        setIntSave(key, value);
    }
}

void SaveManage::setIntSave(const std::string& key, int value) {
    m_store.setInt(key, value);
    // Each set flushes, so writing many values in a row costs one flush apiece.
    m_store.flush();
}

float SaveManage::getFloatSave(SAVE_ID id, float defaultValue) {
    std::string key = SaveMapping::getSaveKey(id);
    return key.empty() ? defaultValue : getFloatSave(key, defaultValue);
}

float SaveManage::getFloatSave(const std::string& key, float defaultValue) {
    return m_store.getFloat(key, defaultValue);
}

void SaveManage::setFloatSave(SAVE_ID id, float value) {
    std::string key = SaveMapping::getSaveKey(id);
    if (!key.empty()) {
        setFloatSave(key, value);
    }
}

void SaveManage::setFloatSave(const std::string& key, float value) {
    m_store.setFloat(key, value);
    m_store.flush();
}

bool SaveManage::getBoolSave(SAVE_ID id, bool defaultValue) {
    std::string key = SaveMapping::getSaveKey(id);
    return key.empty() ? defaultValue : getBoolSave(key, defaultValue);
}

bool SaveManage::getBoolSave(const std::string& key, bool defaultValue) {
    return m_store.getBool(key, defaultValue);
}

void SaveManage::setBoolSave(SAVE_ID id, bool value) {
    std::string key = SaveMapping::getSaveKey(id);
    if (!key.empty()) {
        setBoolSave(key, value);
    }
}

void SaveManage::setBoolSave(const std::string& key, bool value) {
    m_store.setBool(key, value);
    m_store.flush();
}
