/*
 * Keeps a list of live forms per window id, newest last, with each public method passing its id
 * through isSlot before it touches the array.
 */
#include "GUI/Form/UIManager.h"

#include "engine/core/Log.h"

#include <algorithm>

Form* UIManager::createForm(WINDOW_ID id, Form* form) {
    if (!isSlot(id, "createForm")) {
        return nullptr;
    }
    m_forms[id].push_back(form);
    // The play-test runner counts these lines.
    engine::log("FORM: opened %d", static_cast<int>(id));
    return form;
}

Form* UIManager::findForm(WINDOW_ID id) const {
    return isSlot(id, "findForm") && !m_forms[id].empty() ? m_forms[id].back() : nullptr;
}

void UIManager::releaseForm(WINDOW_ID id) {
    if (isSlot(id, "releaseForm")) {
        // Only the pointers go; the forms themselves are not deleted.
        m_forms[id].clear();
    }
}

void UIManager::releaseForm(WINDOW_ID id, Form* form) {
    if (isSlot(id, "releaseForm")) {
        std::vector<Form*>& forms = m_forms[id];
        // Compares addresses without using the form, so it can run during the form's destruction;
        // an unlisted form changes nothing.
        forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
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
