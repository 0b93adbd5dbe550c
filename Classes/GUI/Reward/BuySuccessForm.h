#pragma once

#include "GUI/Form/Form.h"

#include <string>

// The full-screen reward overlay: the reward's picture on a turning light with sparkles and, for a number of
// 1 or more, a rising "+N". A tap anywhere runs the callback and removes the overlay. create() returns it
// autoreleased for the caller to add (usually at z-order 10); show() adds it to the running scene itself.
class BuySuccessForm : public Form {
public:
    // Where the picture comes from.
    enum PictureSource { SOURCE_FILE = 0, SOURCE_FRAME = 1 };

    BuySuccessForm(std::string picture, int source, float scale, Callback callback, int number);

    // Null when the overlay cannot be built.
    [[nodiscard]] static BuySuccessForm* create(const std::string& picture, int source, float scale, Callback callback,
                                                int number);
    [[nodiscard]] bool init() override;
    // Adds the overlay to the running scene at z-order 10.
    void show();

    [[nodiscard]] int getNumber() const { return m_number; }
    void setNumber(int number) { m_number = number; }

    static constexpr const char* kLight = "imgs/common/ani_common_light.png";
    static constexpr const char* kFont = "imgs/common/arial.TTF";

private:
    void onTapped();

    std::string m_picture;
    int m_source;
    float m_scale;
    Callback m_callback;
    int m_number;
};
