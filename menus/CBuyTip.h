#pragma once

#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
}

class CKXLabelTTF;

// The modal buy-and-confirm dialog the screens share. It has no logic of its own:
// the screen that owns it builds it, hides it at once, finds its labels and
// buttons by the tags below, hooks its own click handlers to the buttons, writes
// the texts, picks the layout with setTemplate and opens and closes it with
// setShow. Under the panel a full-screen touch shield and a dark layer make it
// modal; the buttons, built last, take touches before the shield. Opening it
// plays a short pop on the whole dialog; closing it stops that.
//
// Layout 2 offers one thing for two prices: a diamond row (price label -99, OK
// -96) and a cake row (price label -98, second OK -95) under the main text, with
// Cancel centred below. Every other layout is the confirm layout: the main text
// over OK and Cancel. Neither layout touches the extra label, the main label's
// colour or the price labels' font size, so what an earlier offer set stays.
class CBuyTip : public CKXUpdateLayer {
public:
    // Tags of the children the owners look up.
    static constexpr int kTagPicture = -101;
    static constexpr int kTagMainLabel = -100;
    static constexpr int kTagFirstPriceLabel = -99;
    static constexpr int kTagSecondPriceLabel = -98;
    static constexpr int kTagExtraLabel = -97;
    static constexpr int kTagOKButton = -96;
    static constexpr int kTagSecondOKButton = -95;
    static constexpr int kTagCancelButton = -94;
    // The two-price layout; any other number is the confirm layout.
    static constexpr unsigned kTemplateTwoPrices = 2;

    // A new dialog in the confirm layout, autoreleased; null on failure.
    static CBuyTip* create();

    // Builds the children in drawing order, then picks the confirm layout.
    bool init() override;
    // Shown: the pop plays from its first step. Hidden: the dialog's actions stop.
    void setUpdate(bool update) override;

    // Picks the layout: shows, hides, sizes and places the children for it.
    void setTemplate(unsigned layout);

protected:
    CBuyTip() = default;

private:
    // The panel, the price plates, the icons and the picture.
    bool _initPictures();
    // The four labels, tags -100 to -97.
    bool _initLabels();
    // The three buttons, tags -96 to -94.
    bool _initButtons();
    // The two layouts of setTemplate.
    void _applyConfirmLayout();
    void _applyOfferLayout();
    // The tagged label.
    CKXLabelTTF* _label(int tag) const;
    // Shows or hides the plates, the icons and the picture together.
    void _showOfferPictures(bool show);
    // Shows or hides the tagged child.
    void _showTagged(int tag, bool show);
    // Places the tagged child.
    void _placeTagged(int tag, float x, float y);

    // Children, owned by the scene graph.
    engine::Sprite* m_pPanel = nullptr;
    engine::Sprite* m_pFirstPlate = nullptr;
    engine::Sprite* m_pSecondPlate = nullptr;
    engine::Sprite* m_pCakeIcon = nullptr;
    engine::Sprite* m_pDiamondIcon = nullptr;
    engine::Sprite* m_pPicture = nullptr;
};
