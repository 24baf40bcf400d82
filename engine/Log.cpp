/*
 * Formats messages and hands each to emit, which stores it, writes it to a process stream, or does
 * both or neither, as two switches say. A stored line goes into its own stream's list and into a
 * combined list that keeps the order across streams.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> log;
    std::vector<std::string> out;
    std::vector<std::string> both;
    bool capture = true;
    bool echo = false;
};

// Built on first use, so logging from another file's static initialisers finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

std::string formatV(const char* fmt, va_list args) {
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real
    // formatting.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A formatting error (negative) and an empty result (0) both give an empty text, which is
    // still emitted as a line.
    if (n <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(n), '\0');
    // The size includes the terminating null: for "abc", n is 3 and the limit is 4.
    std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    return text;
}

void emit(std::vector<std::string>& lines, FILE* stream, const std::string& text) {
    LogState& s = state();
    if (s.capture) {
        lines.push_back(text);
        s.both.push_back(text);
    }
    if (s.echo) {
        std::fprintf(stream, "%s\n", text.c_str());
        std::fflush(stream);
    }
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatV(fmt, args);
    va_end(args);
    emit(state().log, stderr, text);
}

void logText(const std::string& text) {
    emit(state().log, stderr, text);
}

void printStdout(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatV(fmt, args);
    va_end(args);
    emit(state().out, stdout, text);
}

const std::vector<std::string>& loggedLines() {
    return state().log;
}

const std::vector<std::string>& stdoutLines() {
    return state().out;
}

const std::vector<std::string>& capturedLinesInOrder() {
    return state().both;
}

void clearCapturedLines() {
    state().log.clear();
    state().out.clear();
    state().both.clear();
}

void setLogCapture(bool on) {
    state().capture = on;
}

void setLogEcho(bool on) {
    state().echo = on;
}

bool hasLoggedLine(const std::string& line) {
    const auto& lines = state().log;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace engine
