/*
 * Builds one popup that serves two layouts, a plain confirmation and an offer with two prices.
 * Every child is made once in init and kept; switching layouts through setTemplate only changes
 * visibility, places, text sizes, label colours and the panel's picture. Labels and buttons are
 * found by tag, the pictures through members, so both must exist before a layout is applied.
 */
#include "menus/CBuyTip.h"

#include "battle/ui/BattlePopupBackdrop.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "menus/DialogPop.h"
#include "menus/FramedSprite.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr float kConfirmTextSize = 25.0f;
constexpr float kExtraTextSize = 24.0f;
constexpr float kOfferTextSize = 35.0f;
constexpr unsigned kOfferPriceColors = 1;
// Where the labels wait until an owner or a layout places them.
constexpr float kLabelX = 480.0f;
constexpr float kLabelY = 200.0f;
constexpr float kCancelScaleX = 0.8f;
constexpr float kCancelScaleY = 0.7f;

}  // namespace

CBuyTip* CBuyTip::create() {
    return engine::create(new CBuyTip());
}

bool CBuyTip::init() {
    engine::log("CBuyTip::init");
    // Each step runs only if the one before it succeeded, and the backdrop comes first so that the
    // panel and its contents are added after it. The layout call waits for all of them because it
    // uses the children without testing for null.
    if (!CKXUpdateLayer::init() || !addPopupBackdrop(this) || !_initPictures() || !_initLabels() || !_initButtons()) {
        return false;
    }
    setTemplate(1);
    return true;
}

bool CBuyTip::_initPictures() {
    m_pPanel = addFramedSprite(this, "CommonBG.png", 480.0f, 320.0f);
    m_pPicture = engine::Sprite::create();
    if (m_pPanel == nullptr || m_pPicture == nullptr) {
        return false;
    }
    // The picture has no image of its own yet, and the layouts only show or hide it.
    m_pPicture->setPosition(280.0f, 450.0f);
    addChild(m_pPicture, 0, kTagPicture);
    m_pFirstPlate = addFramedSprite(this, "FontBG.png", 390.0f, 360.0f);
    m_pDiamondIcon = addFramedSprite(this, "Diamond.png", 310.0f, 360.0f);
    m_pSecondPlate = addFramedSprite(this, "FontBG.png", 390.0f, 290.0f);
    m_pCakeIcon = addFramedSprite(this, "Cheese.png", 310.0f, 290.0f);
    return m_pFirstPlate != nullptr && m_pDiamondIcon != nullptr && m_pSecondPlate != nullptr && m_pCakeIcon != nullptr;
}

bool CBuyTip::_initLabels() {
    struct LabelSpec {
        int tag;
        const char* text;
        float size;
    };
    const LabelSpec specs[] = {{kTagMainLabel, "resume", kConfirmTextSize},
                               {kTagFirstPriceLabel, "", kConfirmTextSize},
                               {kTagSecondPriceLabel, "", kConfirmTextSize},
                               {kTagExtraLabel, "", kExtraTextSize}};
    for (const LabelSpec& spec : specs) {
        CKXLabelTTF* label = CKXLabelTTF::create(spec.text, kFont, spec.size);
        if (label == nullptr) {
            return false;
        }
        label->setPosition(kLabelX, kLabelY);
        // The main label alone starts visible. Neither layout touches the extra label, so it stays
        // hidden, at the waiting place and at size 24, until code outside the layouts changes it.
        label->setVisible(spec.tag == kTagMainLabel);
        addChild(label, 0, spec.tag);
    }
    return true;
}

bool CBuyTip::_initButtons() {
    CKXButton* ok = CKXButton::createWithSpriteFrameName("OK.png");
    CKXButton* secondOk = CKXButton::createWithSpriteFrameName("OK.png");
    CKXButton* cancel = CKXButton::createWithSpriteFrameName("Cancel.png");
    if (ok == nullptr || secondOk == nullptr || cancel == nullptr) {
        return false;
    }
    addChild(ok, 0, kTagOKButton);
    // Hidden and without a place of its own until the offer layout gives it both; the other two
    // buttons are placed by either layout.
    secondOk->setVisible(false);
    addChild(secondOk, 0, kTagSecondOKButton);
    cancel->setScaleX(kCancelScaleX);
    cancel->setScaleY(kCancelScaleY);
    addChild(cancel, 0, kTagCancelButton);
    return true;
}

void CBuyTip::setUpdate(bool update) {
    // Stops whatever action is still running on the popup, so showing it twice in quick succession
    // does not start a second pop over an unfinished one. With false nothing new is started.
    stopAllActions();
    if (update) {
        runDialogPop(this);
    }
}

void CBuyTip::setTemplate(unsigned layout) {
    // Any number other than kTemplateTwoPrices gives the confirm layout; an unknown one is not
    // refused.
    if (layout == kTemplateTwoPrices) {
        _applyOfferLayout();
    } else {
        _applyConfirmLayout();
    }
}

void CBuyTip::_applyConfirmLayout() {
    SetSpriteDisplayFrame(m_pPanel, "CommonBG.png");
    _showOfferPictures(false);
    // The offer layout enlarges this label to 35, so the size must be set back to 25 here. The
    // price labels keep their offer size and colour, which does not show because they are hidden
    // below.
    _label(kTagMainLabel)->setFontSize(kConfirmTextSize);
    for (const int tag : {kTagOKButton, kTagMainLabel, kTagCancelButton}) {
        _showTagged(tag, true);
    }
    for (const int tag : {kTagSecondOKButton, kTagFirstPriceLabel, kTagSecondPriceLabel}) {
        _showTagged(tag, false);
    }
    _placeTagged(kTagOKButton, 570.0f, 291.0f);
    _placeTagged(kTagMainLabel, 480.0f, 361.0f);
    _placeTagged(kTagCancelButton, 395.0f, 291.0f);
}

// Forms two rows, each with a plate, an icon, a price label and an OK button: the first at height
// 360, the second at 290. The plates and icons get their places in _initPictures, so moving a row
// means changing both methods.
void CBuyTip::_applyOfferLayout() {
    SetSpriteDisplayFrame(m_pPanel, "CommonBG_1.png");
    _showOfferPictures(true);
    for (const int tag : {kTagFirstPriceLabel, kTagSecondPriceLabel}) {
        SetKXLabelTTFColor(_label(tag), kOfferPriceColors);
    }
    for (const int tag : {kTagMainLabel, kTagFirstPriceLabel, kTagSecondPriceLabel}) {
        _label(tag)->setFontSize(kOfferTextSize);
    }
    for (const int tag : {kTagOKButton, kTagSecondOKButton, kTagMainLabel, kTagFirstPriceLabel, kTagSecondPriceLabel,
                          kTagCancelButton}) {
        _showTagged(tag, true);
    }
    _placeTagged(kTagMainLabel, 480.0f, 405.0f);
    _placeTagged(kTagFirstPriceLabel, 400.0f, 360.0f);
    _placeTagged(kTagSecondPriceLabel, 400.0f, 290.0f);
    _placeTagged(kTagOKButton, 600.0f, 360.0f);
    _placeTagged(kTagSecondOKButton, 600.0f, 290.0f);
    _placeTagged(kTagCancelButton, 480.0f, 230.0f);
}

CKXLabelTTF* CBuyTip::_label(int tag) const {
    // The cast is unchecked, so only the tags given out in _initLabels may be passed.
    return static_cast<CKXLabelTTF*>(getChildByTag(tag));
}

void CBuyTip::_showOfferPictures(bool show) {
    // The panel is left out on purpose of this list: it stays up in both layouts and only swaps
    // its picture.
    for (engine::Sprite* sprite : {m_pFirstPlate, m_pSecondPlate, m_pCakeIcon, m_pDiamondIcon, m_pPicture}) {
        sprite->setVisible(show);
    }
}

void CBuyTip::_showTagged(int tag, bool show) {
    // The tag must belong to a child that init has already added, as the result is used directly;
    // the same holds for _placeTagged.
    getChildByTag(tag)->setVisible(show);
}

void CBuyTip::_placeTagged(int tag, float x, float y) {
    getChildByTag(tag)->setPosition(x, y);
}
