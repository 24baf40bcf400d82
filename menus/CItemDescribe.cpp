/*
 * Describes one item or pet in a popup that is reused from one to the next. The id alone picks the
 * source: 9 to 12 are read as items, other non-zero ids as pets, and the same labels and picture
 * are refilled. Opening and closing effects run through setUpdate, which moves the panel and, for
 * a shaken item, starts or stops the shake picture that belongs to the loadout screen.
 */
#include "menus/CItemDescribe.h"

#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "menus/CItemSelectMain.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

constexpr unsigned kFirstItem = 9;
constexpr unsigned kLastItem = 12;
// The items a shake of the phone sets off in battle.
constexpr unsigned kShakenItems[] = {9, 11};
const engine::Point kWavePlace(480.0f, 100.0f);

std::string numbered(const char* base, unsigned n) {
    return base + std::to_string(n) + ".png";
}

bool isItem(unsigned id) {
    return id >= kFirstItem && id <= kLastItem;
}

bool isShaken(unsigned id) {
    return id == kShakenItems[0] || id == kShakenItems[1];
}

}  // namespace

CItemDescribe* CItemDescribe::create(unsigned id) {
    return engine::create(new CItemDescribe(), id);
}

bool CItemDescribe::init(unsigned id) {
    engine::log("CItemDescribe::init");
    if (!CKXUpdateLayer::init() || !_initPanel("CommonBG.png")) {
        return false;
    }
    m_iId = id;
    // The texts given here are placeholders: with id 0 they stay until setItemType brings another
    // id.
    m_pName = CKXLabelTTF::create("ItemName", "Georgia", 28.0f);
    m_pIcon = engine::Sprite::create();
    m_pLevel = CKXLabelTTF::create("(Lv0)", "ArialRoundedMTBold", 28.0f);
    m_pDescribe = CKXLabelTTF::create("ItemDescribe", "Georgia", 20.0f, engine::Size(200.0f, 130.0f),
                                      engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    // All four are checked before the first is used, as each is dereferenced below.
    if (m_pName == nullptr || m_pIcon == nullptr || m_pLevel == nullptr || m_pDescribe == nullptr) {
        return false;
    }
    engine::Sprite* panel = getPanel();
    m_pName->setPosition(230.0f, 150.0f);
    panel->addChild(m_pName);
    m_pIcon->setPosition(95.0f, 90.0f);
    panel->addChild(m_pIcon);
    m_pLevel->setPosition(320.0f, 150.0f);
    panel->addChild(m_pLevel);
    m_pDescribe->setPosition(265.0f, 80.0f);
    panel->addChild(m_pDescribe);
    _updateInfo();
    return true;
}

void CItemDescribe::setItemType(unsigned id) {
    if (id == 0) {
        return;
    }
    m_iId = id;
    _updateInfo();
}

void CItemDescribe::_updateInfo() {
    if (m_iId == 0) {
        return;
    }
    const CStaticDB* db = CStaticDB::m_pThis;
    if (isItem(m_iId)) {
        st_Skill_Info item;
        db->readSkillInfo(item, m_iId);
        m_pName->setString(item.name);
        m_pDescribe->setString(item.describe);
        SetSpriteDisplayFrame(m_pIcon, numbered("Icon_Skill_", m_iId));
        // Both branches share the level label, so each sets its visibility; otherwise an item
        // described after a pet would still carry the pet's level.
        m_pLevel->setVisible(false);
        return;
    }
    st_Spider_DB pet;
    db->readSpiderInfo(pet, m_iId);
    m_pName->setString(pet.name);
    m_pDescribe->setString(pet.describe);
    SetSpriteDisplayFrame(m_pIcon, numbered("Icon_Spider_", m_iId));
    m_pLevel->setVisible(true);
    m_pLevel->setString("Lv" + std::to_string(CPlayer::Instance()->getSpiderIntensifyLv(m_iId)));
}

void CItemDescribe::setUpdate(bool update) {
    // The loadout may not be running; the panel then opens and closes without the shake picture.
    CItemSelectMain* screen = CItemSelectMain::running();
    if (!update) {
        _restPanel();
        if (screen != nullptr && isShaken(m_iId)) {
            screen->stopWave();
        }
        return;
    }
    _actionBG();
    if (screen != nullptr && isShaken(m_iId)) {
        screen->startWave(kWavePlace);
    }
}

void CItemDescribe::_actionBG() {
    _springPanel(1.3f, {1.1f, 1.25f, 1.15f, 1.2f});
}

bool CItemDescribe::onTouchBegan(engine::Touch* /*touch*/) {
    // A hidden popup must refuse the touch, or it would claim touches meant for the screen behind
    // it.
    if (!isReallyVisible(this)) {
        return false;
    }
    setShow(false);
    return true;
}
