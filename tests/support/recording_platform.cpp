/*
 * Stands in for the process and its console. The platform functions take their arguments from the
 * one global Recorded and append output, attribute changes and tones to it. ExitImmediately throws
 * RecordedExit, which RunToExit catches and turns into an exit code. ResetLibrary clears the
 * arguments too, so a test sets them after it and reads its results before the next one.
 */
#include "recording_platform.h"

#include <stdexcept>

#include "judgekit/in_stream.h"
#include "judgekit/verdicts.h"
#include "platform/platform.h"
#include "run/run_state.h"
#include "run/start_up_internals.h"

namespace judgekit {

namespace testing {

Recording Recorded;

ConsoleEvent SetAttribute(std::uint16_t attribute) {
  ConsoleEvent event;
  event.kind = ConsoleEvent::Attribute;
  event.attribute = attribute;
  return event;
}

ConsoleEvent Wrote(std::string text) {
  ConsoleEvent event;
  event.text = std::move(text);
  return event;
}

ConsoleEvent Toned(unsigned frequency, unsigned milliseconds) {
  ConsoleEvent event;
  event.kind = ConsoleEvent::Tone;
  event.frequency = frequency;
  event.milliseconds = milliseconds;
  return event;
}

void ResetLibrary() {
  InputStream.Close();
  OutputStream.Close();
  AnswerStream.Close();
  ThisRun().Reset();
  Recorded = Recording{};
}

// The exception unwinds through body, so destructors of its locals run. A body that returns
// normally ends in the logic_error below, not in an exit code.
int RunToExit(const std::function<void()>& body) {
  try {
    body();
  } catch (const RecordedExit& exit) {
    return exit.code;
  }
  throw std::logic_error("the run did not end");
}

std::string DescribeEvents(const std::vector<ConsoleEvent>& events) {
  std::string text;
  for (const ConsoleEvent& event : events) {
    switch (event.kind) {
      case ConsoleEvent::Attribute: text += "[attr " + std::to_string(event.attribute) + "]"; break;
      case ConsoleEvent::Text: text += "[text \"" + event.text + "\"]"; break;
      case ConsoleEvent::Tone:
        text += "[tone " + std::to_string(event.frequency) + "/" + std::to_string(event.milliseconds) + "]";
        break;
    }
  }
  return text;
}

}  // namespace testing

namespace platform {

using testing::Recorded;

void InitProcess(int, char**) {}
int ArgumentCount() { return static_cast<int>(Recorded.arguments.size()); }
// Counts from 1, so index 1 is arguments[0]; index 0 wraps to a huge position, and at throws
// std::out_of_range.
std::string Argument(int index) { return Recorded.arguments.at(static_cast<std::size_t>(index - 1)); }

// Interactive, so the portable buffer hands over every piece at once and the
// events keep their order against the attribute changes.
bool StandardOutputIsInteractive() { return true; }

// Keeps the bytes twice: joined in standardOutput, and as one event per call, which holds their
// place among attribute changes and tones.
bool WriteStandardOutputRaw(const char* data, std::size_t length) {
  std::string_view bytes(data, length);
  Recorded.standardOutput.append(bytes);
  Recorded.events.push_back(testing::Wrote(std::string(bytes)));
  return true;
}

bool WriteStandardErrorRaw(const char* data, std::size_t length) {
  Recorded.standardError.append(data, length);
  return true;
}

void SetConsoleAttribute(std::uint16_t attribute) {
  Recorded.events.push_back(testing::SetAttribute(attribute));
}

void SoundTone(unsigned frequency, unsigned milliseconds) {
  Recorded.events.push_back(testing::Toned(frequency, milliseconds));
}

void ExitImmediately(int exitCode) { throw testing::RecordedExit{exitCode}; }

}  // namespace platform
}  // namespace judgekit
