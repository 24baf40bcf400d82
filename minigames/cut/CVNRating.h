#pragma once

#include <string>

#include "engine/Ref.h"

namespace CutGameCore {

// The rating a cut enemy carries as its user object: "101" perfect, "102"
// great, "103" plain. Its rating label reads it when the enemy starts to fall.
class CVNRating : public engine::Ref {
public:
    // A new rating, autoreleased.
    static CVNRating* create(const std::string& rating);

    const std::string& getRating() const { return m_strRating; }

private:
    explicit CVNRating(const std::string& rating) : m_strRating(rating) {}

    std::string m_strRating;
};

}  // namespace CutGameCore
