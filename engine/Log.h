#pragma once

#include <string>
#include <vector>

// The debug log and standard output of the game, with capture for tests.
// Every call is one line. Lines are kept in memory while capture is on (the
// default) and echoed to stderr (log) or stdout (printStdout) while echo is on.
namespace engine {

// Formats printf-style into one log line of any length.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Logs a text as it stands; for texts that may contain "%".
void logText(const std::string& text);
// Formats printf-style into one line of standard output.
void printStdout(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Captured log lines, oldest first.
const std::vector<std::string>& loggedLines();
// Captured standard-output lines, oldest first.
const std::vector<std::string>& stdoutLines();
// Captured lines of both streams in the order they were written.
const std::vector<std::string>& capturedLinesInOrder();
// Forgets every captured line of both streams.
void clearCapturedLines();
// Whether lines are kept in memory.
void setLogCapture(bool on);
// Whether lines are also written to the process's stderr and stdout.
void setLogEcho(bool on);
// Whether any captured log line equals the text.
bool hasLoggedLine(const std::string& line);

}  // namespace engine
