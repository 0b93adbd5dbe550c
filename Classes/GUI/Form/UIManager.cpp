#include "GUI/Form/UIManager.h"

#include "engine/core/Log.h"

Form* UIManager::createForm(WINDOW_ID id, Form* form) {
    if (!isSlot(id, "createForm")) {
        return nullptr;
    }
    m_forms[id] = form;
    // The play-test runner counts these lines.
    engine::log("FORM: opened %d", static_cast<int>(id));
    return form;
}

Form* UIManager::findForm(WINDOW_ID id) const {
    return isSlot(id, "findForm") ? m_forms[id] : nullptr;
}

void UIManager::releaseForm(WINDOW_ID id) {
    if (isSlot(id, "releaseForm")) {
        m_forms[id] = nullptr;
    }
}

bool UIManager::isSlot(WINDOW_ID id, const char* operation) {
    if (id == WND_NONE) {
        return false;
    }
    if (id < 0 || id >= WND_COUNT) {
        engine::log("FORM: %s ignored (id %d): no such form id", operation, static_cast<int>(id));
        return false;
    }
    return true;
}
