/*
 * Passes a click and userData to the callback or, failing that, the target's method.
 */
#include "AlertHandler.h"

#include "engine/core/RefCounted.h"

void AlertHandler::call(MBCLICK_TYPE click) const {
    if (callback) {
        callback(click, userData);
    } else if (target && selector) {
        (target->*selector)(click, userData);
    }
}
