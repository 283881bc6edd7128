#pragma once
// TApplication: the application object. An exception that leaves an event
// handler ends here: its message is shown in an error box and the message
// loop goes on. Every event of every toolkit implementation reaches its
// handler through Guarded, so this is the one policy for all of them.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "widget_set.h"

class TApplication {
 public:
  // Starts the toolkit (see StartToolkit).
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Shown as the caption of the error box.
  std::string Title = "Surfaxo";

  // Shows one error to the user. By default the toolkit's modal error box;
  // tests put a recorder here instead.
  using TErrorReporter = std::function<void(const std::string& Title, const std::string& Message)>;
  TErrorReporter ShowError;
  // The default reporter: the toolkit's modal error box over the active window.
  void ErrorBox(const std::string& Title, const std::string& Message) {
    FPeer->ErrorBox(Title, Message);
  }

  // Tells the user about the exception: its message, with a full stop added
  // when it does not end in one.
  void HandleException(std::exception_ptr Error);

  // The message loop, until the main window closes (on the page, none: the
  // browser runs it once main has returned).
  int Run() { return FPeer->Run(); }

  // Runs Work once the window shown next has been painted, and before any
  // event reaches the program; at once where windows show only when the
  // message loop runs (TApplicationPeer::AfterFirstFrame). An exception
  // that leaves Work is an event's: it is shown, and the program goes on.
  void AfterFirstFrame(std::function<void()> Work) { FPeer->AfterFirstFrame(std::move(Work)); }

  TApplicationPeer& Peer() const { return *FPeer; }

 private:
  std::unique_ptr<TApplicationPeer> FPeer;
};

// The one application object, while it exists.
extern TApplication* Application;

// The text the error box shows for an exception: its message, with a full
// stop added when it does not end in one.
std::string ExceptionMessage(std::exception_ptr Error);

// Where an exception that left an event's handler goes: to the application
// object. Without one there is nobody to tell, and the exception may not
// unwind through the window system that raised the event (a window
// procedure, Qt's event dispatch): the program ends (std::terminate).
void HandleEventException(std::exception_ptr Error) noexcept;

// Runs an event's handler; an exception that leaves it goes to
// HandleEventException, and a handler with a result then gives its default.
template <typename Handler>
auto Guarded(Handler&& handler) noexcept -> decltype(handler()) {
  try {
    return handler();
  } catch (...) {
    HandleEventException(std::current_exception());
    if constexpr (!std::is_void_v<decltype(handler())>) return decltype(handler()){};
  }
}
