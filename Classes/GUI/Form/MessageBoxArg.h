#pragma once

#include "AlertHandler.h"
#include "FontStyle.h"

#include <map>
#include <string>

// The kind of message box: 0 is the OK box, any other value the yes/no box (callers use MT_YESNO).
enum MT_TYPE { MT_OK = 0, MT_YESNO = 1 };

// What a caller hands to UIFactory::showMessgeBox: the text (already looked up), the caller's handler (the
// box copies it), the kind, and the placeholders that the substituting variants apply to the text.
struct MessageBoxArg {
    MessageBoxArg();
    MessageBoxArg(std::string text, const AlertHandler& handler, MT_TYPE type);

    std::string text;
    const AlertHandler& handler;
    MT_TYPE type = MT_OK;
    std::map<std::string, FontStyle> placeholders;
};
