/*
 * Assembles a modal shield from a touch eater, a dim layer and a label, added in that order so
 * that the text is drawn over the dimming. The type only alters the dim layer's opacity or adds a
 * second text. A new shield is closed, and opening it only makes the eater and the dim layer
 * visible.
 */
#include "widgets/CKXShield.h"

#include "engine/Create.h"
#include "engine/LayerColor.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"

CKXShield* CKXShield::create(std::uint32_t type) {
    return engine::create(new CKXShield(), type);
}

bool CKXShield::init(std::uint32_t type) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_iType = type;

    m_pTouchEater = CKXLayer::create();
    m_pDimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128));
    m_pLabel = CKXLabelTTF::create("", "ArialRoundedMTBold", 40.0f);
    // Checked once here, because openShield and setText use these pointers without testing them.
    if (m_pTouchEater == nullptr || m_pDimLayer == nullptr || m_pLabel == nullptr) {
        return false;
    }
    m_pTouchEater->setVisible(false);
    // Without this flag a plain CKXLayer fails its own hit test and would claim nothing.
    m_pTouchEater->setShield(true);
    addChild(m_pTouchEater);
    m_pDimLayer->setVisible(false);
    addChild(m_pDimLayer);
    addChild(m_pLabel);
    m_pLabel->setPosition(480.0f, 250.0f);

    if (type == E_LAYER_TYPE_BLACK) {
        m_pDimLayer->setOpacity(255);
    } else if (type == E_LAYER_TYPE_CLEAR) {
        m_pDimLayer->setOpacity(0);
    } else if (type == E_LAYER_TYPE_ACHIEVE) {
        // A label of its own, not kept in a member, so setText leaves it unchanged.
        CKXLabelTTF* loading = CKXLabelTTF::create("成就加载中...", "ArialRoundedMTBold", 40.0f);
        if (loading == nullptr) {
            return false;
        }
        addChild(loading);
        loading->setPosition(480.0f, 320.0f);
    }
    return true;
}

void CKXShield::openShield(bool open) {
    // Visibility is the eater's switch, since CKXLayer::onTouchBegan refuses a touch when the
    // widget is not really visible.
    m_pTouchEater->setVisible(open);
    m_pDimLayer->setVisible(open);
}

void CKXShield::setText(const std::string& text) {
    m_pLabel->setString(text);
}
