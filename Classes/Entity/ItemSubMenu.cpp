/*
 * Fills a sub-menu entry from its JSON object. Player looks entries up by ID for their icon and
 * image names, and keeps the unlocked state in the settings store, not in this record.
 */
#include "Entity/ItemSubMenu.h"

#include "Entity/RecordField.h"

// "Image", "ItemImage" and "Image_2" are separate keys, and "EPorpUI" must keep this spelling to
// match the table.
ItemSubMenu::ItemSubMenu(const rapidjson::Value& value)
    : m_id(RecordField::readInt(value, "ID")), m_flag(RecordField::readInt(value, "Flag")),
      m_lock(RecordField::readInt(value, "Lock")), m_price(RecordField::readInt(value, "Price")),
      m_scale(RecordField::readInt(value, "Scale")), m_icon(RecordField::readString(value, "Icon")),
      m_image(RecordField::readString(value, "Image")), m_itemImage(RecordField::readString(value, "ItemImage")),
      m_missionIcon(RecordField::readString(value, "MissionIcon")),
      m_textureResType(RecordField::readInt(value, "TextureResType")), m_room(RecordField::readInt(value, "Room")),
      m_ePorpUI(RecordField::readInt(value, "EPorpUI")), m_weight(RecordField::readInt(value, "Weight")),
      m_image2(RecordField::readString(value, "Image_2")) {}
