#pragma once

#include <cstdint>
#include <string>

// Number reading shared by the desktop host's command line and script parsers:
// the whole text must be the number, with nothing before or after it.
namespace engine::testing {

// Reads a base-10 whole number; false on any other text or on overflow.
bool parseWholeNumber(const std::string& text, std::int64_t& value);

// Reads a finite decimal number; false on any other text, on overflow, or on
// infinity and NaN.
bool parseFiniteNumber(const std::string& text, double& value);

}  // namespace engine::testing
