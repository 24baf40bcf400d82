#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The screens of a headless run, named after the game manager's states ("title
// menu", "stage map", "battle" ...). A screen counts as shown once the scene
// that holds it runs alone, its cross-fade over; the flow keeps the screens
// shown so far in order, a screen shown again after another counting again.
class ScreenFlow {
public:
    // The name of a state, such as "stage map"; "unknown" outside the states.
    static const char* screenName(std::int32_t state);
    // The state of a name; E_SCENE_NONE for a name that is no screen's.
    static std::int32_t stateNamed(const std::string& name);
    // Every screen's name, in state order, separated by ", ".
    static std::string names();
    // Whether the game manager is on the state and its screen is shown.
    static bool isShown(std::int32_t state);

    // Notes the current screen when it is shown and is not the last one noted.
    void look();
    // The screens shown so far, in order.
    const std::vector<std::string>& shown() const { return m_shown; }

private:
    std::int32_t m_last = 0;
    std::vector<std::string> m_shown;
};
