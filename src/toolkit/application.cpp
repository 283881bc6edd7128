#include "application.h"

#include <exception>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : FPeer(StartToolkit(argc, argv)) {
  ShowError = [this](const std::string& Title, const std::string& Message) {
    ErrorBox(Title, Message);
  };
  Application = this;
}

TApplication::~TApplication() {
  if (Application == this) Application = nullptr;
}

std::string ExceptionMessage(std::exception_ptr Error) {
  std::string message;
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown exception";
  }
  if (message.empty() || message.back() != '.') message += '.';
  return message;
}

void HandleEventException(std::exception_ptr Error) noexcept {
  if (Application == nullptr) std::terminate();
  Application->HandleException(Error);
}

void TApplication::HandleException(std::exception_ptr Error) {
  const std::string message = ExceptionMessage(Error);
  // The reporter may run a modal loop; an exception from inside that loop is
  // its own business, not this one's.
  if (ShowError) ShowError(Title, message);
}
