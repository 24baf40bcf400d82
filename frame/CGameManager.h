#pragma once

#include "base/CMsgBus.h"
#include "frame/CGameHooks.h"
#include "frame/GameFlowEnums.h"

#include "engine/Weak.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Layer;
class Node;
class Scene;
}  // namespace engine

class CStateCenter;

// The game-wide hub: the only way from one screen to the next, the values one
// screen hands to the next, a pointer to the layer made for each screen, the
// game-flow message bus and the statistics events for the host.
class CGameManager {
public:
    // The manager, created on first use.
    static CGameManager* Instance();
    // The manager if it exists, without creating it (for leaving and teardown paths).
    static CGameManager* existingInstance() { return m_pThis; }
    // Deletes the manager (and with it the game's data singletons) and clears the pointer.
    static void destroyInstance();

    ~CGameManager();
    CGameManager(const CGameManager&) = delete;
    CGameManager& operator=(const CGameManager&) = delete;

    // Seeds the generator, loads the sound tables and runs the logo.
    bool init();
    // Switches to a screen through a transition.
    void runScene(std::int32_t state, std::int32_t transition);
    // The running scene's overlay; null on the logo, during a transition or with no scene.
    CStateCenter* getStateCenter() const;

    // Subscribes a node's member function to a game-flow message.
    void registerMsgFunction(std::uint16_t msgId, engine::Node* target, SEL_KXMsgHandler func);
    // The same for a member function of the node's own class.
    template <class T>
    void registerMsgFunction(std::uint16_t msgId, T* target, void (T::*func)(unsigned)) {
        m_tMsgBus.registerMsgFunction(msgId, target, func);
    }
    // Removes the node's first subscription to the message.
    void removeMsgFunction(std::uint16_t msgId, engine::Node* target);
    // Posts a game-flow message to the running subscribers.
    void callMsgFunction(std::uint16_t msgId, std::uint32_t value);

    // Sends the statistics event of an id and number, if the id has one for it.
    void setEventMsg(std::uint32_t eventId, const std::string& text, std::uint32_t number);
    // Sets the endless flag; switching it on also selects the endless stage 0.
    void setOpenEndless(bool open);
    // Counts the shop's refresh cooldown down by one second, never below 0.
    void updateRefreshTime();

    // The layer last made for a screen state (1 to 10); null when none lives.
    // Inline: the battle asks for its layer many times a frame.
    engine::Layer* getSceneLayer(std::int32_t state) const {
        return state >= 1 && state <= kSceneCount ? m_vSceneLayers[static_cast<std::size_t>(state - 1)].get() : nullptr;
    }
    // Replaces the maker of one screen for this manager only (states 1 to 10).
    void setSceneCreator(std::int32_t state, SceneLayerCreator creator);
    // The maker of a screen, or null when that screen is not built into the game.
    SceneLayerCreator getSceneCreator(std::int32_t state) const;

    // --- values handed between screens, read and written directly
    // The current screen state (0 until the first runScene).
    std::int32_t m_iCurrState = E_SCENE_NONE;
    // The campaign stage the battle plays (1 to 100); 0 is the endless stage.
    std::uint32_t m_uStageNum = 1;
    // Whether the endless mode is chosen.
    bool m_bOpenEndless = false;
    // Whether the player works in the second set of 50 stages.
    bool m_bSecondStages = false;
    // The mode (1 to 3) of the cutting and finding games.
    std::int32_t m_iCutGameMode = 1;
    // The shop's refresh cooldown in seconds.
    std::int32_t m_iRefreshTime = 0;

    // Number of screen states.
    static constexpr std::int32_t kSceneCount = CGameHooks::kSceneCount;

private:
    CGameManager();

    // Builds the scene around the layer (centring, overlay, border mask) and shows it.
    bool _runThisScene(engine::Layer* layer, std::int32_t transition, bool center, bool overlay);
    // Shows the scene at once or through the transition's effect.
    void _showScene(engine::Scene* scene, std::int32_t transition);
    // Logs the start of the frame's resources; kept as a step that may fail.
    bool _loadInitUIPlist();

    static CGameManager* m_pThis;

    // Makers of the screens, index state - 1.
    CGameHooks::SceneCreators m_vSceneCreators{};
    // The layer last made for each state, index state - 1; not owned.
    std::array<engine::Weak<engine::Layer>, kSceneCount> m_vSceneLayers{};
    // The game-flow bus.
    CMsgBus m_tMsgBus;
};
