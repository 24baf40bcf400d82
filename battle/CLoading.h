#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <array>
#include <cstddef>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The cover over the battle while it builds itself: a background picture, a fly
// of a random kind flapping on the left, the loading word of ten letters that
// wobble one after another, a random tip and, in keep-cakes stages, how many
// cakes must survive. A shield under it all swallows every touch. It is made
// shown; its fly and letters start moving when it enters the scene.
class CLoading : public CKXUpdateLayer {
public:
    // Number of letter pictures of the loading word.
    static constexpr std::size_t kLetterCount = 10;

    // A new loading screen for the game manager's current stage, autoreleased;
    // null when a picture is missing.
    static CLoading* create();

    // Builds the layout; draws the tip from the game's generator.
    bool init() override;
    // Entering: picks and starts the fly (two draws), then the letters' wave;
    // leaving: stops the wave.
    void setUpdate(bool update) override;

    engine::Sprite* getFlySprite() const { return m_pFlySprite; }
    engine::Sprite* getLetter(std::size_t index) const { return m_pLetters[index]; }

private:
    CLoading() = default;

    // Adds the keep-cakes line in a keep-cakes stage.
    bool _addCakeLine();
    // Adds a random tip, unless the tip table is empty.
    bool _addTip();
    // Adds the ten letters.
    bool _addLetters();
    // Draws the fly's kind and pose and starts its flapping.
    void _actionfly();
    // One letter's wobble; the data is the letter.
    void _acitonFont(engine::Node* node, void* letter);

    engine::Sprite* m_pFlySprite = nullptr;
    std::array<engine::Sprite*, kLetterCount> m_pLetters{};
};
