/*
 * Collects output in a fixed buffer and passes it to a system handle when the buffer fills or the
 * stream is flushed. Both ways go through Drain, which picks the console or the file writer and
 * then rebuilds the put area around the bytes still waiting. A failed write reaches the stream as
 * eof or -1.
 */
#include "standard_output.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "utf8_text.h"
#include "win32_text.h"

StandardOutput::StandardOutput(HANDLE handle, bool console) : Handle(handle), Console(console) {
  setp(Bytes, Bytes + sizeof Bytes);
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  // An eof argument brings no character to store; not_eof keeps the answer from reading as a
  // failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int StandardOutput::sync() { return Drain() ? 0 : -1; }

bool StandardOutput::Drain() {
  const auto held = static_cast<std::size_t>(pptr() - pbase());
  // With ñ (C3 B1) cut after C3 at the end of a full buffer, 65535 of the 65536 bytes go out and
  // one waits.
  const std::size_t complete = Console ? CompleteUtf8End({pbase(), held}) : held;
  const bool ok = complete == 0 || (Console ? WriteToConsole(pbase(), complete)
                                            : WriteToFile(pbase(), complete));
  // A cut character's bytes move to the front and wait; after a failed
  // write nothing is held, as the C runtime's streams drop it too.
  const std::size_t rest = ok ? held - complete : 0;
  std::memmove(Bytes, pbase() + complete, rest);
  setp(Bytes, Bytes + sizeof Bytes);
  // setp put the write position back at the start: without this step the next character would
  // overwrite the waiting bytes.
  pbump(static_cast<int>(rest));
  return ok;
}

bool StandardOutput::WriteToConsole(const char* text, std::size_t size) {
  const int count = static_cast<int>(size);
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, count, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, count, wide.data(), length);
  // A call may take only part of the text, so the next one goes on after the units already
  // written.
  for (std::size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    if (!WriteConsoleW(Handle, wide.data() + done, static_cast<DWORD>(wide.size() - done),
                       &written, nullptr) ||
        written == 0) {
      errno = ErrnoFromSystem(GetLastError());
      return false;
    }
    done += written;
  }
  return true;
}

bool StandardOutput::WriteToFile(const char* bytes, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    DWORD written = 0;
    if (!WriteFile(Handle, bytes + done, static_cast<DWORD>(size - done), &written, nullptr)) {
      errno = ErrnoFromSystem(GetLastError());
      return false;
    }
    // A disk file takes what fits and no more: nothing taken means it is full.
    if (written == 0) {
      // WriteFile reported success here, so the system has no error to translate.
      errno = ENOSPC;
      return false;
    }
    done += written;
  }
  return true;
}
