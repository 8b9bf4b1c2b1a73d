// Streams over a named pipe: the writer closing its end is the end of the
// data (ReadFile then reports a broken pipe), not a failed read.
#include <windows.h>

#include <thread>

#include "stream_fixture.h"

namespace judgekit::testing {
namespace {

TEST_F(StreamTest, NamedPipeIsReadToItsEnd) {
  std::string name = "\\\\.\\pipe\\judgekit-test-" + std::to_string(::GetCurrentProcessId());
  HANDLE server = ::CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                     1 << 16, 1 << 16, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  std::string data(2 * BlockSize + 100, 'x');
  data += "\nlast";
  std::thread writer([&] {
    ::ConnectNamedPipe(server, nullptr);  // or already connected: either way on
    for (std::size_t done = 0; done < data.size();) {
      DWORD put = 0;
      if (!::WriteFile(server, data.data() + done, static_cast<DWORD>(data.size() - done), &put, nullptr))
        break;
      done += put;
    }
    // Waits until the reader has taken everything; closing then breaks the pipe.
    ::FlushFileBuffers(server);
    ::CloseHandle(server);
  });
  std::string first, last;
  bool sized = true, atEnd = false;
  int exitCode = -1;
  try {
    InStream& stream = OpenFile(name, RoleAnswer);
    sized = StreamAccess::Sized(stream);
    first = stream.ReadLine();
    last = stream.ReadLine();
    atEnd = stream.AtEnd();
  } catch (const RecordedExit& exit) {
    exitCode = exit.code;
  }
  // A writer still waiting for a reader gives up once the reading end is gone.
  if (stream_) stream_->Close();
  writer.join();
  EXPECT_EQ(exitCode, -1) << Recorded.standardOutput;
  EXPECT_FALSE(sized);
  EXPECT_EQ(first.size(), data.size() - 5);
  EXPECT_EQ(last, "last");
  EXPECT_TRUE(atEnd);
}

}  // namespace
}  // namespace judgekit::testing
