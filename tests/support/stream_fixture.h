// Streams over scratch files, for tests that read through an InStream.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "judgekit/in_stream.h"
#include "recording_platform.h"
#include "streams/stream_internals.h"
#include "temp_dir.h"

namespace judgekit::testing {

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibrary(); }
  void TearDown() override {
    if (stream_) stream_->Close();
    ResetLibrary();
  }

  // A fresh, zero-filled stream over a file holding bytes.
  InStream& OpenOver(std::string_view bytes, StreamRole role = RoleInput) {
    return OpenFile(dir_.Write("data", bytes), role);
  }
  InStream& OpenFile(const std::string& path, StreamRole role = RoleInput) {
    if (stream_) stream_->Close();
    stream_.reset(new InStream());
    stream_->Open(path, role);
    return *stream_;
  }

  TempDir dir_;
  std::unique_ptr<InStream> stream_;
};

// Every line ReadLine gives until the stream is at its end.
inline std::vector<std::string> AllLines(InStream& stream) {
  std::vector<std::string> lines;
  while (!stream.AtEnd()) lines.push_back(stream.ReadLine());
  return lines;
}

}  // namespace judgekit::testing
