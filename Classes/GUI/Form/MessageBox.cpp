/*
 * Turns message ids and raw texts into message boxes. The show overloads fill in what the caller
 * left out (no handler, no placeholders or MT_OK) and all end in the four-argument showMessageBox,
 * which substitutes the placeholders and hands one MessageBoxArg to UIFactory. The ID variants
 * first look their text up in the table held by ConfigDataCenter.
 */
#include "GUI/Form/MessageBox.h"

#include "Entity/ConfigDataCenter.h"
#include "GUI/Form/UIFactory.h"

std::string getMessageStringID(const std::string& id) {
    const rapidjson::Value& table = ConfigDataCenter::instance()->messageBox();
    // FindMember needs a JSON object, so a table of another kind is treated as having no messages.
    if (!table.IsObject()) {
        return {};
    }
    auto member = table.FindMember(id.c_str());
    if (member == table.MemberEnd() || !member->value.IsString()) {
        return {};
    }
    return member->value.GetString();
}

std::string getMessageString(const std::string& text, const MessagePlaceholders& placeholders) {
    std::string result = text;
    for (const auto& [key, style] : placeholders) {
        // An empty key matches at every position, so the loop below would never end.
        if (key.empty()) {
            continue;
        }
        std::string::size_type at = 0;
        while ((at = result.find(key, at)) != std::string::npos) {
            result.replace(at, key.size(), style.text);
            // Steps past the inserted text: with key "a" and text "aa", searching from the same
            // spot would find a new "a" forever.
            at += style.text.size();
        }
    }
    return result;
}

std::string getMessageStringID(const std::string& id, const MessagePlaceholders& placeholders) {
    return getMessageString(getMessageStringID(id), placeholders);
}

void showMessageBox(const std::string& text, const AlertHandler& handler, const MessagePlaceholders& placeholders,
                    MT_TYPE type) {
    // arg holds only a reference to handler, which therefore has to live until the box is built.
    MessageBoxArg arg(getMessageString(text, placeholders), handler, type);
    arg.placeholders = placeholders;
    UIFactory::instance()->showMessgeBox(arg);
}

void showMessageBox(const std::string& text) {
    showMessageBox(text, AlertHandler{}, MessagePlaceholders{}, MT_OK);
}

void showMessageBoxID(const std::string& id) {
    showMessageBox(getMessageStringID(id));
}

void showMessageBox(const std::string& text, const AlertHandler& handler, MT_TYPE type) {
    showMessageBox(text, handler, MessagePlaceholders{}, type);
}

void showMessageBoxID(const std::string& id, const AlertHandler& handler, MT_TYPE type) {
    showMessageBox(getMessageStringID(id), handler, MessagePlaceholders{}, type);
}

void showMessageBox(const std::string& text, const MessagePlaceholders& placeholders) {
    showMessageBox(text, AlertHandler{}, placeholders, MT_OK);
}

void showMessageBoxID(const std::string& id, const MessagePlaceholders& placeholders) {
    showMessageBox(getMessageStringID(id), AlertHandler{}, placeholders, MT_OK);
}

void showMessageBoxID(const std::string& id, const AlertHandler& handler, const MessagePlaceholders& placeholders,
                      MT_TYPE type) {
    showMessageBox(getMessageStringID(id), handler, placeholders, type);
}
