#pragma once

#include "GUI/Form/WINDOW_ID.h"
#include "Sup/Singleton.h"

#include "engine/core/RefCounted.h"

#include <vector>

class Form;

// The registry of live forms, one slot per WINDOW_ID. Forms register while they are constructed and leave
// when destroyed; the node tree owns them, not the registry. -1 stores and finds nothing; ids outside 0-34
// are refused with a log line. Made on first use, never destroyed; main thread only.
class UIManager : public sup::Singleton<UIManager, engine::RefCounted> {
public:
    // Stores the form in its slot, over whatever was there; returns it (null for a refused id).
    Form* createForm(WINDOW_ID id, Form* form);
    // The newest live form of the id.
    [[nodiscard]] Form* findForm(WINDOW_ID id) const;
    // Empties the slot.
    void releaseForm(WINDOW_ID id);
    // A form leaving: the slot forgets it, and an older form of the id still alive (a box opened over a
    // box) holds the slot again.
    void releaseForm(WINDOW_ID id, Form* form);

private:
    [[nodiscard]] static bool isSlot(WINDOW_ID id, const char* operation);

    std::vector<Form*> m_forms[WND_COUNT]; // oldest first
};
