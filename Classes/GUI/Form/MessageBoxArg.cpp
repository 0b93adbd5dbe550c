/*
 * Binds the caller's handler by reference and moves the text in.
 */
#include "MessageBoxArg.h"

#include <utility>

namespace {
// Gives the default constructor's reference member an object that outlives the constructor call.
const AlertHandler kNoHandler;
}

MessageBoxArg::MessageBoxArg() : handler(kNoHandler) {}

MessageBoxArg::MessageBoxArg(std::string text, const AlertHandler& handler, MT_TYPE type)
    : text(std::move(text)), handler(handler), type(type) {}
