#include "web_application.h"

#include "page_bridge.h"

int WebApplication::Run() { return 0; }

void WebApplication::Terminate() { surfaxo_page_end(); }

void WebApplication::SetCursor(TCursor Value) { surfaxo_page_cursor(Value == crHourGlass ? 1 : 0); }

void WebApplication::ErrorBox(const std::string& Title, const std::string& Message) {
  surfaxo_page_error_box(Title.c_str(), Message.c_str());
}

void WebApplication::AfterFirstFrame(std::function<void()> Work) {
  if (FDeferred) {
    // One at a time: what was asked first runs first.
    auto before = std::move(FDeferred);
    FDeferred = [before = std::move(before), Work = std::move(Work)] {
      before();
      Work();
    };
    return;
  }
  FDeferred = std::move(Work);
  surfaxo_page_after_first_frame(this);
}

void WebApplication::RunDeferred() {
  auto work = std::move(FDeferred);
  FDeferred = nullptr;
  if (work) work();
}
