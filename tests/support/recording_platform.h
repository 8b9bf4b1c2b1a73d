// A process-and-console platform that records instead of acting, so tests can
// watch Finish and StartUp end a run without the test process ending.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace judgekit::testing {

struct ConsoleEvent {
  enum Kind { Attribute, Text, Tone } kind = Text;
  std::uint16_t attribute = 0;  // Attribute
  std::string text;             // Text
  unsigned frequency = 0;       // Tone
  unsigned milliseconds = 0;    // Tone
  bool operator==(const ConsoleEvent&) const = default;
};

ConsoleEvent SetAttribute(std::uint16_t attribute);
ConsoleEvent Wrote(std::string text);
ConsoleEvent Toned(unsigned frequency, unsigned milliseconds);
inline ConsoleEvent Beeped() { return Toned(100, 300); }  // the FAIL tone

struct Recording {
  std::vector<std::string> arguments;  // what ArgumentCount and Argument answer
  std::vector<ConsoleEvent> events;
  std::string standardOutput;
  std::string standardError;
};
extern Recording Recorded;

// Thrown where the real platform would end the process.
struct RecordedExit {
  int code;
};

// Closes the streams and clears every library setting and the recording, as
// in a fresh process.
void ResetLibrary();

// Runs body, which must end the run; returns the exit code it ended with.
int RunToExit(const std::function<void()>& body);

std::string DescribeEvents(const std::vector<ConsoleEvent>& events);

}  // namespace judgekit::testing
