// The validator conventions' common half (validator_conventions.h).
#include "conventions/convention.h"
#include "conventions/validator_conventions.h"
#include "judgekit/in_stream.h"
#include "run/flags_internals.h"
#include "streams/stream_internals.h"

namespace judgekit {

void OpenValidatorInput() {
  ReadFlags(1);
  OpenStandardInput(InputStream, "standard input", RoleInput);
  StreamAccess::MakeValidated(InputStream);
}

std::string ValidatorMessage(Verdict verdict, std::string_view comment) {
  // The end is the input's too: a validator that stops early has not seen it all.
  if (verdict == VerdictOk && StreamAccess::Opened(InputStream)) InputStream.ExpectEnd();
  std::string line = verdict == VerdictOk ? "valid" : verdict == VerdictFail ? "FAIL" : "invalid";
  if (!comment.empty()) {
    line += ' ';
    line += comment;
  }
  line += '\n';
  return line;
}

}  // namespace judgekit
