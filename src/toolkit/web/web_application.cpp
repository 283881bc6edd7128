#include "web_application.h"

#include "page_bridge.h"

int WebApplication::Run() { return 0; }

void WebApplication::Terminate() { surfaxo_page_end(); }

void WebApplication::SetCursor(TCursor Value) { surfaxo_page_cursor(Value == crHourGlass ? 1 : 0); }

void WebApplication::ErrorBox(const std::string& Title, const std::string& Message) {
  surfaxo_page_error_box(Title.c_str(), Message.c_str());
}
