#pragma once

namespace engine {

class ScrollView;

// Told by a scroll view about every change of its content offset.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    // The container moved (a set, a drag step, a deceleration step or an animated frame).
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

}  // namespace engine
