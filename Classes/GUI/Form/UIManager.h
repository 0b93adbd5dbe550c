#pragma once

#include "GUI/Form/WINDOW_ID.h"
#include "Sup/Singleton.h"

#include "engine/core/RefCounted.h"

class Form;

// The registry of live forms, one slot per WINDOW_ID. Forms register while they are constructed and leave
// when destroyed; the node tree owns them, not the registry. -1 stores and finds nothing; ids outside 0-34
// are refused with a log line. Made on first use, never destroyed; main thread only.
class UIManager : public sup::Singleton<UIManager, engine::RefCounted> {
public:
    // Stores the form in its slot, replacing whatever was there; returns it (null for a refused id).
    Form* createForm(WINDOW_ID id, Form* form);
    [[nodiscard]] Form* findForm(WINDOW_ID id) const;
    void releaseForm(WINDOW_ID id);

private:
    [[nodiscard]] static bool isSlot(WINDOW_ID id, const char* operation);

    Form* m_forms[WND_COUNT] = {};
};
