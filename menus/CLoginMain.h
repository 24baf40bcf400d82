#pragma once

#include "engine/Geometry.h"
#include "widgets/CKXUpdateLayer.h"

#include <array>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class CKXButton;
class CKXLayer;

// The title screen: an animated picture of flies and cakes under a moon, the
// title in the profile's language and six buttons. Start leads to the stage map
// once classic stage 1 has stars and straight into the battle of stage 1
// otherwise; the team button opens the team screen and the quit button asks for
// the quit dialog. The music, effects and repeller buttons switch the profile's
// options; the repeller shows its state and, while on, sends out a ring every
// 0.6 s for as long as the screen is in the scene. Until the player has claimed
// it, the first-login reward popup covers everything. The picture's random moves
// draw from the game's generator in a fixed order, so a seeded run repeats them.
// Showing the screen refreshes the switches and the title, starts the picture
// and listens for language changes; hiding it undoes the listening and the ring.
class CLoginMain : public CKXUpdateLayer {
public:
    // A new title screen, autoreleased; null on failure.
    static CLoginMain* create();

    // Builds the picture, the buttons, the repeller look and, while it is
    // unclaimed, the reward popup.
    bool init() override;
    // True refreshes the title, switches and repeller, listens for language
    // changes and starts the picture; false stops listening, the ring and the
    // screen's own actions.
    void setUpdate(bool update) override;

    // Click handlers of the six buttons.
    void OnStartBtnClicked(CKXLayer* sender);
    void OnSoundBtnClicked(CKXLayer* sender);
    void OnAudioEffectBtnClicked(CKXLayer* sender);
    void OnProducerBtnClicked(CKXLayer* sender);
    void OnCloseBtnClicked(CKXLayer* sender);
    void OnKillFliesBtnClicked(CKXLayer* sender);

    // Gives the title picture the frame of the profile's language, unless it
    // was last set for it; the argument is not used.
    void OnLanguageMsg(unsigned value);

    // The title picture, in the profile's language once shown.
    engine::Sprite* m_pTitle = nullptr;
    CKXButton* m_pStartBtn = nullptr;
    CKXButton* m_pMusicBtn = nullptr;
    CKXButton* m_pEffectBtn = nullptr;
    CKXButton* m_pProducerBtn = nullptr;
    // The picture's parts.
    std::array<engine::Sprite*, 2> m_pClouds{};
    engine::Sprite* m_pMoon = nullptr;
    std::array<engine::Sprite*, 2> m_pGifts{};
    // Flies 1 to 6 at entries 0 to 5; fly 3 is the ghost.
    std::array<engine::Sprite*, 6> m_pFlies{};
    std::array<engine::Sprite*, 4> m_pCakes{};
    engine::Sprite* m_pFlyHead = nullptr;
    engine::Sprite* m_pEyeClosed = nullptr;
    // The ghost's holder, which wanders; the ghost bobs inside it.
    engine::Node* m_pGhostHolder = nullptr;
    // The repeller's fly or still icon, and its turning glow.
    engine::Sprite* m_pRepellerFly = nullptr;
    engine::Sprite* m_pRepellerGlow = nullptr;
    // The ghost's direction, each component +1 or -1.
    engine::Point m_ptGhostDir{1.0f, 1.0f};
    // Whether the ghost may start its next hop.
    bool m_bGhostReady = false;
    // The language suffix the title was last set for; empty before the first showing.
    std::string m_strLanguage;

protected:
    CLoginMain() = default;

private:
    // The picture's parts, in drawing order.
    bool _initLogin();
    // The six buttons.
    bool _initButtons();
    // The repeller's fly and glow.
    bool _initRepeller();
    // A picture part at the place, a child of the parent; null when its frame is missing.
    engine::Sprite* _addPart(engine::Node* parent, const char* frame, const engine::Point& place);
    // A button of the frame at the place, clicking into the handler; null on failure.
    CKXButton* _addButton(const char* frame, const engine::Point& place, void (CLoginMain::*handler)(CKXLayer*));

    // The music and effects buttons show their switches.
    void _updateSoundFrame();
    // The repeller's look and ring timer follow its switch.
    void _updateKilledFlies();
    // Starts the picture's animations, each from its part's place.
    void _runAction();
    // A bob of the sprite for ever: up by rise in upTime, down by rise in downTime.
    static void _bob(engine::Sprite* sprite, const engine::Point& place, float rise, float upTime, float downTime);
    // Every `pause` seconds for ever, the callback on the sprite.
    void _every(engine::Sprite* sprite, float pause, void (CLoginMain::*callback)(engine::Node*));

    // The repeller's ring timer: one ring.
    void _flyRing(float dt);
    // The ring grows and fades, then goes.
    static void _actionRing(engine::Sprite* ring);

    // Picture callbacks.
    void _cloudAciton(engine::Node* cloud);
    void _flyPictureAcitonWithNormal(engine::Node* fly);
    void _flyPictureAcitonWithHelmet(engine::Node* fly);
    void _flyPictureAcitonWithBomb(engine::Node* fly);
    void _flyPictureAcitonWithGold(engine::Node* eye);
    // The ghost's step of every frame: turn at the box's edges, hop when ready.
    void _flyPictureAcitonMoveWithGhost(float dt);
    // The ghost's hop is over.
    void _openGhostMove();
};
