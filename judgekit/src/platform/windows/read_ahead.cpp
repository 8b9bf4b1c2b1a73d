// Windows read-ahead thread: one thread a stream, woken by a condition
// variable for each block.
#include <windows.h>

#include <new>

#include "platform/platform.h"

namespace judgekit::platform {

// Reads one block in the background while the caller works on another. The caller and the thread
// share this structure, and state, changed under lock, says whose turn it is: BeginRead sets
// Asked, the thread answers with Done, and AwaitRead takes the count and returns to Idle. Each
// BeginRead needs its AwaitRead before the next BeginRead or StopReadAhead.
struct ReadAhead {
  SRWLOCK lock;
  CONDITION_VARIABLE changed;
  enum State { Idle, Asked, Done, Stopping } state;
  std::intptr_t handle;
  unsigned char* buffer;
  std::size_t capacity;
  std::ptrdiff_t got;
  HANDLE thread;
};

namespace {

bool SeveralProcessors() {
  // The processors this process may run on, not the machine's: a judge that
  // pins its runs to one core gains nothing from a second thread.
  DWORD_PTR process = 0, system = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system)) return false;
  // Clearing the lowest set bit leaves something only if two or more were set: 6 & 5 is 4, so
  // true; 4 & 3 is 0, so false. An empty mask also gives false.
  return (process & (process - 1)) != 0;
}

DWORD WINAPI Reading(LPVOID argument) {
  ReadAhead& ahead = *static_cast<ReadAhead*>(argument);
  ::AcquireSRWLockExclusive(&ahead.lock);
  for (;;) {
    // Testing state, not the wake alone, covers spurious wakes and a request made before this
    // thread first waits.
    while (ahead.state != ReadAhead::Asked && ahead.state != ReadAhead::Stopping)
      ::SleepConditionVariableSRW(&ahead.changed, &ahead.lock, INFINITE, 0);
    if (ahead.state == ReadAhead::Stopping) break;
    ::ReleaseSRWLockExclusive(&ahead.lock);
    // Read without the lock, so the request's fields and the buffer must stay untouched until
    // Done.
    const std::ptrdiff_t got = ReadInputFile(ahead.handle, ahead.buffer, ahead.capacity);
    ::AcquireSRWLockExclusive(&ahead.lock);
    ahead.got = got;
    ahead.state = ReadAhead::Done;
    ::WakeConditionVariable(&ahead.changed);
  }
  ::ReleaseSRWLockExclusive(&ahead.lock);
  return 0;
}

}  // namespace

ReadAhead* StartReadAhead() {
  if (!SeveralProcessors()) return nullptr;
  ReadAhead* ahead = new (std::nothrow) ReadAhead;
  if (ahead == nullptr) return nullptr;
  ::InitializeSRWLock(&ahead->lock);
  ::InitializeConditionVariable(&ahead->changed);
  ahead->state = ReadAhead::Idle;
  ahead->got = 0;
  // A read call needs little; the default reserves a megabyte.
  ahead->thread =
      ::CreateThread(nullptr, 256 * 1024, Reading, ahead, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (ahead->thread == nullptr) {
    delete ahead;
    return nullptr;
  }
  return ahead;
}

void BeginRead(ReadAhead& ahead, std::intptr_t handle, unsigned char* buffer, std::size_t capacity) {
  ::AcquireSRWLockExclusive(&ahead.lock);
  ahead.handle = handle;
  ahead.buffer = buffer;
  ahead.capacity = capacity;
  ahead.state = ReadAhead::Asked;
  ::WakeConditionVariable(&ahead.changed);
  ::ReleaseSRWLockExclusive(&ahead.lock);
}

std::ptrdiff_t AwaitRead(ReadAhead& ahead) {
  ::AcquireSRWLockExclusive(&ahead.lock);
  while (ahead.state != ReadAhead::Done)
    ::SleepConditionVariableSRW(&ahead.changed, &ahead.lock, INFINITE, 0);
  // Uses up the result: a second AwaitRead would wait for a new read, not return the old count.
  ahead.state = ReadAhead::Idle;
  const std::ptrdiff_t got = ahead.got;
  ::ReleaseSRWLockExclusive(&ahead.lock);
  return got;
}

void StopReadAhead(ReadAhead* ahead) {
  ::AcquireSRWLockExclusive(&ahead->lock);
  ahead->state = ReadAhead::Stopping;
  ::WakeConditionVariable(&ahead->changed);
  ::ReleaseSRWLockExclusive(&ahead->lock);
  ::WaitForSingleObject(ahead->thread, INFINITE);
  ::CloseHandle(ahead->thread);
  // Only after the wait, as the thread uses the lock until it returns.
  delete ahead;
}

}  // namespace judgekit::platform
