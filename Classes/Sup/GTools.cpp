#include "Sup/GTools.h"

#include "Sup/Tools.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int GTools::random(int a, int n) {
    return Tools::random(a, n);
}

int64_t GTools::currentMachineTime() {
    return engine::Clock::instance().nowSeconds();
}

std::string GTools::currentTime() {
    engine::Clock::LocalTime now = engine::Clock::toLocalTime(currentMachineTime());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d", now.hour, now.minute);
    return buffer;
}

std::string GTools::intToTime(int seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", seconds / 60 % 60, seconds % 60);
    return buffer;
}

int GTools::findValueInList(const std::vector<int>& list, int value) {
    auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

std::vector<int> GTools::randomIndexFromList(const std::vector<int>& list, int count) {
    std::vector<int> indices;
    if (count >= static_cast<int>(list.size())) {
        return indices;
    }
    while (static_cast<int>(indices.size()) < count) {
        int index = static_cast<int>(lrand48() % static_cast<long>(list.size()));
        if (findValueInList(indices, index) < 0) {
            indices.push_back(index);
        }
    }
    return indices;
}

void GTools::endRandomPopAd() {
    m_lastRandomPopAdTime = currentMachineTime();
    m_randomPopAdCounter = 0;
}

std::vector<std::string> GTools::splitString(const std::string& text, const std::string& sep) {
    std::vector<std::string> pieces;
    if (sep.empty()) {
        engine::log("GTOOLS: splitString refused (%s): empty separator", text.c_str());
        return pieces;
    }
    std::string rest = text;
    while (!rest.empty()) {
        size_t at = rest.find(sep);
        if (at == std::string::npos) {
            pieces.push_back(rest);
            break;
        }
        pieces.push_back(rest.substr(0, at));
        rest.erase(0, at + 1);
    }
    return pieces;
}

std::vector<std::string> GTools::split(const std::string& text, const std::string& sep) {
    std::vector<std::string> pieces;
    if (sep.empty()) {
        engine::log("GTOOLS: split refused (%s): empty separator", text.c_str());
        return pieces;
    }
    std::string rest = text + sep;
    for (size_t from = 0, at = rest.find(sep); at != std::string::npos;
         from = at + sep.size(), at = rest.find(sep, from)) {
        pieces.push_back(rest.substr(from, at - from));
    }
    return pieces;
}

std::string GTools::getStrInPatternString(const std::string& text, const std::string& sep, int index) {
    std::vector<std::string> pieces = split(text, sep);
    return index < 0 || index >= static_cast<int>(pieces.size()) ? std::string() : pieces[static_cast<size_t>(index)];
}
