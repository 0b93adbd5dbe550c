#pragma once

#include "Entity/EGameRoom.h"
#include "GUI/Form/Form.h"

#include "engine/core/Geometry.h"

#include <string>

namespace engine::ui {
class ImageView;
class Timeline;
} // namespace engine::ui

// The customer: the pictures of her Role record and of "person.csb" on two panels that always move and
// scale together (the body, and the dress with hair, garments and ornaments), the request bubble with its
// tick, closed eyes, the combing animation and the targets of the current room, which are children of the
// panels. Lies between the room background and the room form. Positions in design points before the
// screen scale, times in seconds.
class PersonLayer : public Form {
public:
    enum ERoleExpression { EXPR_NORMAL = 0, EXPR_EYES_CLOSED = 1 };

    explicit PersonLayer(int role);
    ~PersonLayer() override;

    bool init() override;

    // The customer of the running scene (the registered form), or null.
    [[nodiscard]] static PersonLayer* find();

    void RefreshRole();
    // At once; creates the request bubble the first time she stands in the requested room.
    void setPersonPosition(engine::Vec2 position, float scale);
    // Walks there in 0.3, bubble first.
    void MoveToPersonPosition(engine::Vec2 position, float scale);
    void CreatePaoPao(engine::Vec2 position, float scale);
    void SetPaoPaoPosAndScale(engine::Vec2 position, float scale);
    void isShowPaoPao(bool visible);
    void isShowDuihao(bool visible);
    void setPersonExpression(int expression);
    void playChoutoufaAni(bool on);
    void RefreshHair(const std::string& picture);
    [[nodiscard]] bool getHairShufa() const { return m_combedHair; }
    // A cross-fade from the hair shown now.
    void RefreshDryHair(const std::string& picture);
    void RefreshEyeBall(const std::string& picture);
    void RefreshToushi(const std::string& picture);
    void RefreshErhuan(const std::string& picture);
    void setVisbleToushi(bool visible);
    void setVisbleErhuan(bool visible);
    void setDefaultShangyiVisble(bool visible);
    void setshangyiVisble(bool visible);
    void setduanqunVisble(bool visible);
    void setxieVisble(bool visible);
    void setditanVisble(bool visible);
    void showClearFaceEffect();
    // The room's targets from the player's target list, linked to the tools of the room's form.
    void addMonstersToPerson(EGameRoom room);
    void updatehair();
    // The customer alone as drawn now, on a picture of the window's size centred in the window (photos).
    [[nodiscard]] engine::RenderTexture* getPictureRender() override;

    [[nodiscard]] engine::ui::Widget* getBodyPanel() const { return m_bodyPanel; }
    [[nodiscard]] engine::ui::Widget* getDressPanel() const { return m_dressPanel; }
    [[nodiscard]] engine::ui::ImageView* getHair() const { return m_hair; }
    [[nodiscard]] engine::ui::ImageView* getPaoPao() const { return m_paoPao; }
    [[nodiscard]] engine::ui::ImageView* getDuihao() const { return m_duihao; }
    [[nodiscard]] engine::Node* getCombingNode() const { return m_combingNode; }

private:
    int m_role;
    engine::ui::Widget* m_bodyPanel = nullptr;
    engine::ui::Widget* m_dressPanel = nullptr;
    engine::ui::ImageView* m_yanbaiLeft = nullptr;
    engine::ui::ImageView* m_yanbaiRight = nullptr;
    engine::ui::ImageView* m_eyeballLeft = nullptr;
    engine::ui::ImageView* m_eyeballRight = nullptr;
    engine::ui::ImageView* m_shangbanshen = nullptr;
    engine::ui::ImageView* m_biyanLeft = nullptr;
    engine::ui::ImageView* m_biyanRight = nullptr;
    engine::ui::ImageView* m_xiabanshen = nullptr;
    engine::ui::ImageView* m_yifu = nullptr;
    engine::ui::ImageView* m_yingzi = nullptr;
    engine::ui::ImageView* m_hair = nullptr;
    engine::ui::ImageView* m_shangyi = nullptr;
    engine::ui::ImageView* m_duanqun = nullptr;
    engine::ui::ImageView* m_wazi = nullptr;
    engine::Node* m_shoes = nullptr;
    engine::ui::ImageView* m_xianglian = nullptr;
    engine::Node* m_ditan = nullptr;
    engine::ui::ImageView* m_erhuan = nullptr;
    engine::ui::ImageView* m_toushi = nullptr;
    engine::Node* m_combingNode = nullptr;
    engine::ui::Timeline* m_combingTimeline = nullptr;
    engine::ui::ImageView* m_paoPao = nullptr;
    engine::ui::ImageView* m_paoPaoItem = nullptr;
    engine::ui::ImageView* m_duihao = nullptr;
    bool m_combedHair = false;
};
