#include "engine/testing/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine::testing {
namespace {

// Whether the text may hold a number for the C readers, which skip leading spaces
// and take hexadecimal floating-point numbers.
bool plainText(const std::string& text) {
    return !text.empty() && std::isspace(static_cast<unsigned char>(text[0])) == 0 &&
           text.find_first_of("xX") == std::string::npos;
}

}  // namespace

bool parseWholeNumber(const std::string& text, std::int64_t& value) {
    if (!plainText(text)) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

bool parseFiniteNumber(const std::string& text, double& value) {
    if (!plainText(text)) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

}  // namespace engine::testing
