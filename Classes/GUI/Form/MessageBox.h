#pragma once

#include "GUI/Form/AlertHandler.h"
#include "GUI/Form/FontStyle.h"
#include "GUI/Form/MessageBoxArg.h"

#include <map>
#include <string>

// The message table ("res/Config/messageBox.json", the language chosen by the stored bool
// "JumpLanguageType") and the ways to show its texts in a message box. Every show variant adds a new box to
// the running scene, also over a box that is already open.

using MessagePlaceholders = std::map<std::string, FontStyle>;

// The text stored under `id`; empty for an id that is not in the table.
[[nodiscard]] std::string getMessageStringID(const std::string& id);
// Every occurrence of each placeholder key replaced by its text, the keys taken in order, each replacement
// working on the result of the one before.
[[nodiscard]] std::string getMessageString(const std::string& text, const MessagePlaceholders& placeholders);
[[nodiscard]] std::string getMessageStringID(const std::string& id, const MessagePlaceholders& placeholders);

void showMessageBox(const std::string& text);
void showMessageBoxID(const std::string& id);
void showMessageBox(const std::string& text, const AlertHandler& handler, MT_TYPE type);
void showMessageBoxID(const std::string& id, const AlertHandler& handler, MT_TYPE type);
void showMessageBox(const std::string& text, const MessagePlaceholders& placeholders);
void showMessageBoxID(const std::string& id, const MessagePlaceholders& placeholders);
void showMessageBox(const std::string& text, const AlertHandler& handler, const MessagePlaceholders& placeholders,
                    MT_TYPE type);
void showMessageBoxID(const std::string& id, const AlertHandler& handler, const MessagePlaceholders& placeholders,
                      MT_TYPE type);
