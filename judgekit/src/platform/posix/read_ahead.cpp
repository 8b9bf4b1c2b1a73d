// POSIX read-ahead thread: one pthread a stream, woken by a condition
// variable for each block.
#include <new>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include "platform/platform.h"

// Built into a program by the build, the library links the threads library.
// Compiled into a setter's checker as a single file with a C library that
// keeps threads apart (glibc before 2.34 without -pthread), pthread_create
// may be missing: referenced weakly, it is then null and nothing is read
// ahead, where a strong reference would break the link.
#if !defined(JUDGEKIT_THREADS_LINKED) && defined(__GLIBC__)
extern "C" int pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
    __attribute__((weak));
#endif

namespace judgekit::platform {

struct ReadAhead {
  pthread_mutex_t lock;
  pthread_cond_t changed;
  enum State { Idle, Asked, Done, Stopping } state;
  std::intptr_t handle;
  unsigned char* buffer;
  std::size_t capacity;
  std::ptrdiff_t got;
  pthread_t thread;
};

namespace {

bool SeveralProcessors() {
#if defined(__linux__)
  // The processors this process may run on, not the machine's: a judge that
  // pins its runs to one core gains nothing from a second thread.
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 1;
#endif
  return ::sysconf(_SC_NPROCESSORS_ONLN) > 1;
}

void* Reading(void* argument) {
  ReadAhead& ahead = *static_cast<ReadAhead*>(argument);
  // Signals are the main thread's to take, as in a program without this one.
  sigset_t all;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
  ::pthread_mutex_lock(&ahead.lock);
  for (;;) {
    while (ahead.state != ReadAhead::Asked && ahead.state != ReadAhead::Stopping)
      ::pthread_cond_wait(&ahead.changed, &ahead.lock);
    if (ahead.state == ReadAhead::Stopping) break;
    ::pthread_mutex_unlock(&ahead.lock);
    const std::ptrdiff_t got = ReadInputFile(ahead.handle, ahead.buffer, ahead.capacity);
    ::pthread_mutex_lock(&ahead.lock);
    ahead.got = got;
    ahead.state = ReadAhead::Done;
    ::pthread_cond_signal(&ahead.changed);
  }
  ::pthread_mutex_unlock(&ahead.lock);
  return nullptr;
}

}  // namespace

ReadAhead* StartReadAhead() {
#if !defined(JUDGEKIT_THREADS_LINKED) && defined(__GLIBC__)
  if (&pthread_create == nullptr) return nullptr;
#endif
  if (!SeveralProcessors()) return nullptr;
  ReadAhead* ahead = new (std::nothrow) ReadAhead;
  if (ahead == nullptr) return nullptr;
  ahead->state = ReadAhead::Idle;
  ahead->got = 0;
  bool started = false;
  if (::pthread_mutex_init(&ahead->lock, nullptr) == 0) {
    if (::pthread_cond_init(&ahead->changed, nullptr) == 0) {
      pthread_attr_t attributes;
      if (::pthread_attr_init(&attributes) == 0) {
        // A read call needs little; the default reserves megabytes.
        ::pthread_attr_setstacksize(&attributes, 256 * 1024);
        started = ::pthread_create(&ahead->thread, &attributes, Reading, ahead) == 0;
        ::pthread_attr_destroy(&attributes);
      }
      if (!started) ::pthread_cond_destroy(&ahead->changed);
    }
    if (!started) ::pthread_mutex_destroy(&ahead->lock);
  }
  if (!started) {
    delete ahead;
    return nullptr;
  }
  return ahead;
}

void BeginRead(ReadAhead& ahead, std::intptr_t handle, unsigned char* buffer, std::size_t capacity) {
  ::pthread_mutex_lock(&ahead.lock);
  ahead.handle = handle;
  ahead.buffer = buffer;
  ahead.capacity = capacity;
  ahead.state = ReadAhead::Asked;
  ::pthread_cond_signal(&ahead.changed);
  ::pthread_mutex_unlock(&ahead.lock);
}

std::ptrdiff_t AwaitRead(ReadAhead& ahead) {
  ::pthread_mutex_lock(&ahead.lock);
  while (ahead.state != ReadAhead::Done) ::pthread_cond_wait(&ahead.changed, &ahead.lock);
  ahead.state = ReadAhead::Idle;
  const std::ptrdiff_t got = ahead.got;
  ::pthread_mutex_unlock(&ahead.lock);
  return got;
}

void StopReadAhead(ReadAhead* ahead) {
  ::pthread_mutex_lock(&ahead->lock);
  ahead->state = ReadAhead::Stopping;
  ::pthread_cond_signal(&ahead->changed);
  ::pthread_mutex_unlock(&ahead->lock);
  ::pthread_join(ahead->thread, nullptr);
  ::pthread_cond_destroy(&ahead->changed);
  ::pthread_mutex_destroy(&ahead->lock);
  delete ahead;
}

}  // namespace judgekit::platform
