#include "web_application.h"

#include "page_bridge.h"

int WebApplication::Run() { return 0; }

void WebApplication::Terminate() { surfaxo_page_end(); }

void WebApplication::SetCursor(TCursor Value) { surfaxo_page_cursor(Value == crHourGlass ? 1 : 0); }

void WebApplication::ErrorBox(const std::string& Title, const std::string& Message) {
  surfaxo_page_error_box(Title.c_str(), Message.c_str());
}

void WebApplication::AfterFirstFrame(std::function<void()> Work) {
  // The page is asked once for all that waits, which runs in the order asked.
  FDeferred.push_back(std::move(Work));
  if (FDeferred.size() == 1) surfaxo_page_after_first_frame(this);
}

void WebApplication::RunDeferred() {
  auto deferred = std::move(FDeferred);
  FDeferred.clear();
  for (auto& work : deferred) work();
}
