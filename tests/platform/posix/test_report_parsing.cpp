// Reports written for comments of arbitrary bytes parse: the XML form with
// a real XML parser (xmllint), the plain form as exactly three lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "judgekit/verdicts.h"
#include "recording_platform.h"
#include "run/run_state.h"
#include "temp_dir.h"

namespace judgekit::testing {
namespace {

// Runs a command; its standard output, and whether it exited with 0.
bool Capture(const std::string& command, std::string& output) {
  output.clear();
  // The command goes through the shell, and only its standard output arrives here; a caller that
  // wants error text must add 2>&1.
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  // Only one newline goes. A comment's own final newline is not lost by this, as the report holds
  // '.' in its place.
  if (!output.empty() && output.back() == '\n') output.pop_back();  // xmllint ends what it prints so
  return ::pclose(pipe) == 0;
}

// Mixes markup pieces, control bytes, high bytes and ASCII in about equal shares. The last piece
// may overshoot the drawn length, which is 0 to 119, so an empty comment is possible too.
std::string RandomComment(std::mt19937& random) {
  // "]]>" would end a CDATA section, and "&amp;" must come back as five characters, not as "&".
  // The zero byte needs the counted constructor, since a literal would convert to an empty string.
  static const std::string Pieces[] = {"]]>",  "&amp;", "<result>",          "\"", "'", "&", "<", ">",
                                       "\r\n", "\x7f",  std::string(1, '\0')};
  std::string comment;
  std::size_t length = random() % 120;
  while (comment.size() < length) {
    switch (random() % 4) {
      case 0: comment += Pieces[random() % 11]; break;
      case 1: comment += static_cast<char>(random() % 32); break;
      case 2: comment += static_cast<char>(128 + random() % 128); break;
      default: comment += static_cast<char>(32 + random() % 96); break;
    }
  }
  return comment;
}

std::string XmlText(const std::string& comment) {  // what the parser must give back
  std::string text;
  for (char c : comment) {
    // Where char is signed, bytes from 128 up are negative and would pass for control bytes
    // without this cast.
    unsigned char byte = static_cast<unsigned char>(c);
    text.push_back(byte < 32 ? '.' : byte >= 128 ? '?' : c);
  }
  return text;
}

TEST(ReportParsing, ArbitraryCommentsGiveWellFormedReports) {
  TempDir dir;
  std::mt19937 random(11);
  // Runs parallel to outcomes, index by index; trailing data shares the outcome of a presentation
  // error.
  const Verdict verdicts[] = {VerdictOk, VerdictWrongAnswer, VerdictPresentationError, VerdictFail,
                              VerdictTrailingData};
  const char* const outcomes[] = {"accepted", "wrong-answer", "presentation-error", "fail",
                                  "presentation-error"};
  std::string xmlFiles;
  for (int i = 0; i < 300; ++i) {
    std::string comment = RandomComment(random);
    int v = i % 5;
    for (bool xml : {true, false}) {
      ResetLibrary();
      std::string name = "report-" + std::to_string(i) + (xml ? ".xml" : ".txt");
      ThisRun().reportFileName = dir.File(name);
      ThisRun().xmlReport = xml;
      RunToExit([&] { Finish(verdicts[v], comment); });
      std::string report = dir.Read(name);
      if (!xml) {
        // Three lines, each ended by CR LF, and no other CR or LF.
        std::size_t crlf = 0, lone = 0;
        for (std::size_t at = 0; at < report.size(); ++at) {
          if (report[at] == '\r' && at + 1 < report.size() && report[at + 1] == '\n') {
            ++crlf;
            // Steps over the LF of the pair, or the next round would count it as a lone one.
            ++at;
          } else if (report[at] == '\r' || report[at] == '\n') {
            ++lone;
          }
        }
        EXPECT_EQ(crlf, 3u) << ::testing::PrintToString(comment);
        EXPECT_EQ(lone, 0u) << ::testing::PrintToString(comment);
        // With the count of three, this shows that nothing follows the third line end.
        EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
        continue;
      }
      xmlFiles += ' ';
      xmlFiles += dir.File(name);
      std::string text, outcome;
      // The parser resolves escapes, so the text is compared as an XML reader would see it.
      ASSERT_TRUE(Capture("xmllint --xpath 'string(/result)' " + dir.File(name), text))
          << "xmllint rejects the report for " << ::testing::PrintToString(comment);
      ASSERT_TRUE(Capture("xmllint --xpath 'string(/result/@outcome)' " + dir.File(name), outcome));
      EXPECT_EQ(text, XmlText(comment)) << ::testing::PrintToString(comment);
      EXPECT_EQ(outcome, outcomes[v]);
    }
  }
  std::string ignored;
  // One more pass over the 300 XML files together; the parser's messages land in the string shown
  // on failure.
  EXPECT_TRUE(Capture("xmllint --noout" + xmlFiles + " 2>&1", ignored)) << ignored;
  ResetLibrary();
}

}  // namespace
}  // namespace judgekit::testing
