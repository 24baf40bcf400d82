#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Removes its node from the parent, with cleanup by default.
class RemoveSelf : public ActionInstant {
public:
    // A removal, autoreleased.
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;

private:
    bool m_cleanup = true;
};

}  // namespace engine
